#include "StepFixtures.h"

#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <BRepBndLib.hxx>
#include <IGESCAFControl_Writer.hxx>
#include <IGESControl_Controller.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <Standard_Failure.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_ColorTool.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <gp_Trsf.hxx>

#include <mutex>

namespace step_fixtures {

namespace {

std::mutex documents;

TopoDS_Shape makeShape(const Part& part) {
  if (part.Shape == Part::Cylinder) return BRepPrimAPI_MakeCylinder(part.Size[0], part.Size[1]).Shape();
  return BRepPrimAPI_MakeBox(part.Size[0], part.Size[1], part.Size[2]).Shape();
}

TopoDS_Face topFace(const TopoDS_Shape& shape) {
  TopoDS_Face top;
  double topZ = -1e300;
  for (TopExp_Explorer faces(shape, TopAbs_FACE); faces.More(); faces.Next()) {
    Bnd_Box box;
    BRepBndLib::Add(faces.Current(), box);
    double x0, y0, z0, x1, y1, z1;
    box.Get(x0, y0, z0, x1, y1, z1);
    if (z0 + z1 > topZ) {
      topZ = z0 + z1;
      top = TopoDS::Face(faces.Current());
    }
  }
  return top;
}

Quantity_Color colourOf(const Rgb& rgb) { return Quantity_Color(rgb.R, rgb.G, rgb.B, Quantity_TOC_RGB); }

// Fills the document with the parts and their placements.
void fill(const Handle(TDocStd_Document)& document, const std::vector<Part>& parts,
          const std::vector<Placed>& placed) {
  const Handle(XCAFDoc_ShapeTool) shapes = XCAFDoc_DocumentTool::ShapeTool(document->Main());
  const Handle(XCAFDoc_ColorTool) colours = XCAFDoc_DocumentTool::ColorTool(document->Main());
  std::vector<TDF_Label> labels;
  for (const Part& part : parts) {
    const TopoDS_Shape shape = makeShape(part);
    const TDF_Label label = shapes->AddShape(shape, false);
    if (part.Coloured) colours->SetColor(label, colourOf(part.Colour), XCAFDoc_ColorSurf);
    if (part.TopColoured) {
      const TDF_Label face = shapes->AddSubShape(label, topFace(shape));
      colours->SetColor(face, colourOf(part.TopColour), XCAFDoc_ColorSurf);
    }
    labels.push_back(label);
  }
  if (placed.empty()) return;
  const TDF_Label assembly = shapes->NewShape();
  for (const Placed& p : placed) {
    gp_Trsf turn, move;
    turn.SetRotation(gp::OZ(), p.TurnZ * M_PI / 180);
    move.SetTranslation(gp_Vec(p.At[0], p.At[1], p.At[2]));
    shapes->AddComponent(assembly, labels.at(p.Part), TopLoc_Location(move * turn));
  }
  shapes->UpdateAssemblies();
}

template <typename Write>
bool writeDocument(const std::vector<Part>& parts, const std::vector<Placed>& placed, std::string& why,
                   Write write) {
  Message::DefaultMessenger()->ChangePrinters().Clear();
  Handle(TDocStd_Document) document;
  {
    std::lock_guard<std::mutex> lock(documents);
    XCAFApp_Application::GetApplication()->NewDocument("MDTV-XCAF", document);
  }
  bool ok = false;
  try {
    fill(document, parts, placed);
    ok = write(document);
    if (!ok) why = "the writer failed";
  } catch (const Standard_Failure& failure) {
    why = failure.GetMessageString();
  }
  std::lock_guard<std::mutex> lock(documents);
  XCAFApp_Application::GetApplication()->Close(document);
  return ok;
}

}  // namespace

bool writeStep(const std::string& path, const std::vector<Part>& parts, const std::vector<Placed>& placed,
               std::string& why) {
  return writeDocument(parts, placed, why, [&](const Handle(TDocStd_Document)& document) {
    STEPCAFControl_Writer writer;
    writer.SetColorMode(true);
    return writer.Transfer(document, STEPControl_AsIs) && writer.Write(path.c_str()) == IFSelect_RetDone;
  });
}

bool writeIges(const std::string& path, const std::vector<Part>& parts, const std::vector<Placed>& placed,
               std::string& why) {
  return writeDocument(parts, placed, why, [&](const Handle(TDocStd_Document)& document) {
    IGESControl_Controller::Init();
    IGESCAFControl_Writer writer;
    writer.SetColorMode(true);
    return writer.Transfer(document) && writer.Write(path.c_str());
  });
}

}  // namespace step_fixtures
