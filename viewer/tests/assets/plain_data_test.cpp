// The bundled board and every bundled model are read as plain data: no GL
// context exists in this process and the working folder is not the asset
// folder, so everything is found through the board's path and the asset
// folders.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>

#include "asset_fixture.h"
#include "board/BoardReader.h"
#include "board/CXMLBoard.h"
#include "board/CXMLElement.h"
#include "board/CXMLPackage.h"
#include "models/ModelLibrary.h"
#include "models/XGLModel.h"
#include "xml/XMLStream.h"

// libGL's current GLX context (declared here: the X headers' macros clash
// with GoogleTest's).
extern "C" void* glXGetCurrentContext();

namespace asset_test {
namespace {

std::string realPath(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) ? resolved : "";
}

TEST_F(AssetTest, BoardAndEveryModelReadWithoutGlFromAnotherFolder) {
  ASSERT_EQ(glXGetCurrentContext(), nullptr) << "this process must have no GL context";
  char cwd[PATH_MAX];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_NE(realPath(cwd), realPath(assetDir())) << "must run outside the asset folder";

  const std::string board = assetDir() + "/intro.xml";
  CXMLStreamFromFile stream;
  ASSERT_TRUE(stream.open(board.c_str(), nullptr));
  BoardReader reader;
  ASSERT_TRUE(reader.parse(stream));
  ASSERT_NE(reader.Root, nullptr);
  ASSERT_NE(reader.Root->Board, nullptr);
  reader.Root->Library = new ModelLibrary(AssetFolders::forBoard(board, ""));
  ModelLibrary& library = *reader.Root->Library;
  ASSERT_NE(library.Font, nullptr);
  EXPECT_GT(library.Font->Objects.count(), 0u);

  for (const CXMLElement* e : reader.Root->Board->Elements) {
    ASSERT_NE(e->Package, nullptr) << e->Name;
    const XGLModel* model = library.modelFor(e->Package->Name);
    ASSERT_NE(model, nullptr) << e->Name;
    EXPECT_GT(model->Meshes.count(), 0u) << model->Name;
  }

  for (const std::string& name : modelNames()) {
    XGLModel model;
    ASSERT_TRUE(model.load(name.c_str(), AssetFolders({assetDir()}))) << name;
    EXPECT_GT(model.Objects.count(), 0u) << name;
    EXPECT_GT(model.Meshes.count(), 0u) << name;
  }
  EXPECT_EQ(glXGetCurrentContext(), nullptr);
}

}  // namespace
}  // namespace asset_test
