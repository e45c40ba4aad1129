#pragma once
// The viewer's handle on the shown board: loads board files, attaches the
// board's model library (models looked up in the asset folders) and owns the
// render cache that holds every display list of the board, dropped with it.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardOpening.h"
#include "board/BoardReader.h"
#include "detail/SimplifiedModel.h"
#include "impostor/SideTextures.h"
#include "scene/RenderCache.h"

class Beside;
class CXMLElement;
struct FrameView;
class ModelLoader;
struct RenderSettings;

class BoardDocument {
 public:
  // installedFolder is the installed model library, searched after the
  // working folder and the board file's folder (none when empty). parts says
  // what the render cache keeps display lists of.
  explicit BoardDocument(std::string installedFolder = "", CachedParts parts = CachedParts::All);
  ~BoardDocument();
  BoardDocument(const BoardDocument&) = delete;
  BoardDocument& operator=(const BoardDocument&) = delete;

  // Reads fileName (see openBoard) into a new board that replaces the shown
  // one: adopt of what openBoard gives. With BackgroundModels a KiCad
  // board's part models are left to a background read.
  int load(const char* fileName);

  // Shows a board opened from fileName. -1 when it could not be opened or
  // read (a refused name, a missing file, a faulty KiCad file): the shown
  // board stays and LastError says why. 0 when the whole file was read. 1
  // when an XML file stopped part-way: the board holds what was read before,
  // and loadProblem() says where and why ("line 812: mismatched tag"). An
  // accepted board clears selectedElement, which must not outlive its board,
  // and gets its model library. The old board's display lists go with it,
  // and so does the read of its models. A board whose models were left
  // unread (opened.ModelsToRead) gets them read in the background. A board
  // drawn from its look gets the look made on a thread of its own (with or
  // without texts as renderSettings has them), beside the read of its
  // models and whatever the caller does next: the first draw waits for it.
  int adopt(OpenedBoard opened, const char* fileName);

  // Waits for the look begun by adopt, if any: then lookMesh finds it made.
  void waitForLook();

  // On the drawing thread, once a frame: when the shown board's models have
  // been read they are put on it and Revision counts up (true: the board
  // changed). Reads of replaced boards that have ended are cleared away.
  bool pollModels();
  // Waits at most ms for the shown board's models, then polls.
  bool waitForModels(int ms);
  // Whether the shown board's models are being read, and how far: model
  // files read of those to read (0 of 0 until they are counted).
  bool loadingModels() const;
  // Cancels every read of models and waits for it to end (at most the file
  // each is in): before the process ends.
  void stopReading();
  size_t modelsRead() const;
  size_t modelsToRead() const;

  // Why the last load stopped part-way; empty after any other load.
  const std::string& loadProblem() const { return Problem; }

  // Draws the loaded board (nothing before the first load) on OpenGL with the
  // current matrices, through its display lists, under settings and with
  // highlight lit; the board is centred on the origin. view, the frame's
  // camera at the current matrices, leaves out parts outside it and lets
  // small ones drop detail while it moves.
  void draw(const RenderSettings& settings, const CXMLElement* highlight, const FrameView* view = nullptr);
  // The same with the window's renderSettings and selectedElement.
  void draw();

  // The element of the loaded board that a selection name stands for, or none.
  CXMLElement* elementForPickName(unsigned int name) const;

  BoardReader* Reader;
  kicad::ModelFolders ModelFolders;  // where load looks for a KiCad board's model files
  std::string LastError;         // why the last load failed
  RenderCache* Cache = nullptr;  // display lists of the shown board (owned)
  SimplifiedModels Simplified;   // simplified models of the shown board
  SideTextures Textures;         // pictures of the shown board's sides (GL: freed with the board)
  // Counts the boards shown and the arrivals of their models, so that data
  // kept of one is not taken for the next.
  unsigned long Revision = 0;
  bool BackgroundModels = false;  // load leaves a KiCad board's models to a background read
  // A board's first draw compiles no display list: drawn directly, it shows
  // sooner (compiling and calling lists costs more than drawing once), and
  // the next draw compiles them. For the window; a single picture keeps its
  // shared lists at once.
  bool DirectFirstDraw = false;

 private:
  // Attaches the model library of the board just read from fileName and
  // starts an empty render cache for it.
  void attach(const char* fileName);

  std::string installedFolder_;
  CachedParts parts_;
  std::string Problem;
  std::unique_ptr<ModelLoader> Loader;  // reads the shown board's models
  std::unique_ptr<Beside> LookWork;     // makes the shown board's look
  bool Drawn = false;                   // the shown board has been drawn once
  // Reads of replaced boards, cancelled: kept until their threads end, so
  // that neither waits for them nor outlives the document.
  std::vector<std::unique_ptr<ModelLoader>> Retired;
};

// Gives the board just read from fileName its model library, looked up in the
// working folder, the board file's folder, then installedFolder (when not
// empty). The window and the commands find the same models this way.
void attachModelLibrary(BoardReader& reader, const std::string& fileName, const std::string& installedFolder);
