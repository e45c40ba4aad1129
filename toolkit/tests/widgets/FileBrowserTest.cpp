// FileBrowser: layout, listing order, walking directories, accepting and
// cancelling, and the drive list with a drive that cannot be entered.

#include "WidgetFixture.h"
#include "testing/ScratchDirectory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace widget_tests {
namespace {

// Each test gets its own scratch directory holding a subdirectory src, a dot-named directory .git,
// an empty board.xml, an empty .hidden and src/inner.xml. start is that directory plus a trailing
// slash; it is the form of path the tests hand to the browser, and every expected path below is
// built from it.
class FileBrowserTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    scratch = std::make_unique<testing_support::ScratchDirectory>("zintu-browser");
    // Every helper and expected path is built from dir, so the test stops here when the scratch
    // directory could not be made.
    ASSERT_TRUE(scratch->ok());
    dir = scratch->path();
    makeDir("src");
    makeDir(".git");
    makeFile("board.xml");
    makeFile(".hidden");
    makeFile("src/inner.xml");
    start = dir + "/";
  }
  void TearDown() override {
    WidgetTest::TearDown();
    scratch.reset();
  }
  // Failures of mkdir are not reported; a missing entry only shows up as a wrong listing in the
  // test that needs it.
  void makeDir(const char* name) { mkdir((dir + "/" + name).c_str(), 0755); }
  void makeFile(const char* name) {
    // Creates the file empty and closes the descriptor at once, since only the name matters to the
    // listing.
    int fd = open((dir + "/" + name).c_str(), O_CREAT | O_WRONLY, 0644);
    if (fd >= 0) close(fd);
  }
  // Collects the texts of the list's item children in list order and skips any child that is not a
  // ListboxItem, so the order checks below see exactly what the browser listed.
  static std::vector<std::string> entries(Listbox* list) {
    std::vector<std::string> out;
    for (Control* c = list->firstChild; c; c = c->nextSibling)
      if (ListboxItem* item = dynamic_cast<ListboxItem*>(c)) out.push_back(item->text);
    return out;
  }
  // Looks only at the browser's direct children and matches the caption exactly. It returns
  // nullptr when none matches, which the layout test turns into a failed assertion before any edge
  // is read.
  Button* button(FileBrowser* b, const char* caption) {
    for (Control* c = b->firstChild; c; c = c->nextSibling) {
      Button* btn = dynamic_cast<Button*>(c);
      if (btn && std::strcmp(btn->caption, caption) == 0) return btn;
    }
    return nullptr;
  }
  // getFilename returns a heap string that the caller releases with free, so it is copied into a
  // std::string and freed straight away.
  static std::string filenameOf(FileBrowser* b) {
    char* name = b->getFilename();
    std::string out = name;
    std::free(name);
    return out;
  }
  // True while any FileBrowser is a direct child of the screen; accepting and cancelling are
  // expected to take it off.
  bool browserOnScreen() {
    for (Control* c = screen->firstChild; c; c = c->nextSibling)
      if (dynamic_cast<FileBrowser*>(c)) return true;
    return false;
  }

  std::unique_ptr<testing_support::ScratchDirectory> scratch;
  std::string dir;
  std::string start;
  ActionLog log;
};

// The outer frame is 500 by 300 and the client area 496 by 276, so the frame takes 4 pixels across
// and 24 down. The browser is centred on the screen by its client size and becomes the screen's
// exclusive child as soon as it is built.
TEST_F(FileBrowserTest, LayoutWithTheBuiltInFont) {
  FileBrowser* b = new FileBrowser("Open file", start.c_str());
  EXPECT_STREQ(b->caption, "Open file");
  EXPECT_EQ(b->right - b->left + 1, 500);
  EXPECT_EQ(b->bottom - b->top + 1, 300);
  int cw = 0, ch = 0;
  b->getClientSize(cw, ch);
  EXPECT_EQ(cw, 496);
  EXPECT_EQ(ch, 276);
  // With cw 496 the left edge is half the screen width minus 248; with ch 276 the top is half the
  // screen height minus 138.
  EXPECT_EQ(b->left, kScreenWidth / 2 - cw / 2);
  EXPECT_EQ(b->top, kScreenHeight / 2 - ch / 2);
  EXPECT_EQ(screen->exclusiveChild, b);
  struct Expected {
    Control* control;
    int left, top, right, bottom;
  } cases[] = {
      {b->driveList, 5, 35, 95, 236},
      {b->fileList, 100, 35, 486, 236},
      {b->filenameBox, 81, 241, 366, 266},
      {button(b, "Ok"), 371, 241, 426, 266},
      {button(b, "Cancel"), 431, 241, 486, 266},
      {button(b, "Up"), 431, 5, 486, 30},
  };
  // Edges are inclusive: the drive list spans 5 to 95, which is 91 pixels, and Ok and Cancel are
  // each 56 pixels wide with a 5-pixel gap between them.
  for (const Expected& e : cases) {
    ASSERT_NE(e.control, nullptr);
    EXPECT_EQ(e.control->left, e.left);
    EXPECT_EQ(e.control->top, e.top);
    EXPECT_EQ(e.control->right, e.right);
    EXPECT_EQ(e.control->bottom, e.bottom);
  }
  // The heading label is created first and the drive list directly after it, so sibling order
  // matches creation order.
  Label* first = dynamic_cast<Label*>(b->firstChild);
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first->text, "Files and directories:");
  EXPECT_EQ(first->nextSibling, b->driveList) << "children in creation order";
}

TEST_F(FileBrowserTest, DefaultStartIsTheWorkingDirectory) {
  FileBrowser* b = new FileBrowser("Open file");
  EXPECT_STREQ(b->path, "./");
  char* name = b->getFilename();
  // getFilename joins the path, a slash and the name field, so with path "./" the result begins
  // ".//" whatever the field holds.
  EXPECT_EQ(std::strncmp(name, ".//", 3), 0);
  std::free(name);
}

// Directories come first, shown with a leading slash, and dot-named ones such as .git are dropped.
// Files follow, dot files included, in an order the browser does not fix. The first entry is
// selected and its text is copied into the name field.
TEST_F(FileBrowserTest, DirectoriesFirstWithoutDotNamesThenEveryFile) {
  FileBrowser* b = new FileBrowser("Open file", start.c_str());
  const std::vector<std::string> names = entries(b->fileList);
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[0], "/src");
  const bool filesInEitherOrder = (names[1] == "board.xml" && names[2] == ".hidden") ||
                                  (names[1] == ".hidden" && names[2] == "board.xml");
  EXPECT_TRUE(filesInEitherOrder) << names[1] << " " << names[2];
  EXPECT_EQ(b->fileList->selected, b->fileList->getItem(0u));
  EXPECT_STREQ(b->filenameBox->getText(), "/src");
}

// A click both selects the item and copies its text into the name field, which is what Ok later
// reads.
TEST_F(FileBrowserTest, ClickingAnEntryCopiesItIntoTheNameField) {
  FileBrowser* b = new FileBrowser("Open file", start.c_str());
  ListboxItem* board = b->fileList->findItem("board.xml");
  ASSERT_NE(board, nullptr);
  clickOn(board);
  EXPECT_EQ(b->fileList->selected, board);
  EXPECT_STREQ(b->filenameBox->getText(), "board.xml");
}

// Ok with a directory name in the field enters it by appending the field text and a slash to the
// path: start, "/src" and "/" give start + "/src/". Up appends "/../" instead of trimming the last
// part, so the path grows to start + "/src//../". It still lists the same three entries as the
// start directory, with /src selected again.
TEST_F(FileBrowserTest, OkEntersADirectoryAndUpGoesBack) {
  FileBrowser* b = new FileBrowser("Open file", start.c_str());
  clickOn(button(b, "Ok"));
  EXPECT_EQ(std::string(b->path), start + "/src/");
  EXPECT_EQ(entries(b->fileList), (std::vector<std::string>{"inner.xml"}));
  EXPECT_STREQ(b->filenameBox->getText(), "inner.xml");
  clickOn(button(b, "Up"));
  EXPECT_EQ(std::string(b->path), start + "/src//../");
  EXPECT_EQ(entries(b->fileList).size(), 3u);
  EXPECT_STREQ(b->filenameBox->getText(), "/src");
}

// Ok on a file runs selectAction with the browser as sender while the browser still exists, then
// takes it off the screen. Afterwards no screen pointer (exclusive, captured, hovered or key
// control) refers to it, and a frame still renders.
TEST_F(FileBrowserTest, OkAcceptsAFileRunsTheApplicationActionAndCloses) {
  FileBrowser* b = new FileBrowser("Open file", start.c_str());
  std::string chosen;
  b->selectAction = new FunctionAction([&chosen](Control* sender) {
    chosen = filenameOf(static_cast<FileBrowser*>(sender));
  });
  clickOn(b->fileList->findItem("board.xml"));
  clickOn(button(b, "Ok"));
  // This is start, a slash and "board.xml", following the path-plus-slash-plus-field-text rule.
  EXPECT_EQ(chosen, start + "/board.xml");
  EXPECT_FALSE(browserOnScreen());
  EXPECT_EQ(screen->exclusiveChild, nullptr);
  EXPECT_EQ(capturedControl, nullptr);
  EXPECT_EQ(hoveredControl, nullptr);
  EXPECT_EQ(keyControl, nullptr);
  renderFrame();
}

// Names typed into the field are not checked against the listing. A name that does not exist and
// an empty field are both accepted; the action runs and the browser closes. An empty field yields
// the path plus a lone slash.
TEST_F(FileBrowserTest, TypedNamesAreAcceptedUnchecked) {
  struct Case {
    const char* typed;
    std::string expected;
  } cases[] = {{"new.png", "/new.png"}, {"", "/"}};
  for (const Case& c : cases) {
    FileBrowser* b = new FileBrowser("Open file", start.c_str());
    std::string chosen = "not run";
    b->selectAction = new FunctionAction([&chosen](Control* sender) {
      chosen = filenameOf(static_cast<FileBrowser*>(sender));
    });
    clickOn(b->filenameBox);
    // Ten backspaces erase the four characters of "/src" the field starts with; the extra ones on
    // an empty field change nothing.
    for (int i = 0; i < 10; ++i) typeKey(8);
    typeText(c.typed);
    clickOn(button(b, "Ok"));
    EXPECT_EQ(chosen, start + c.expected) << c.typed;
    EXPECT_FALSE(browserOnScreen());
  }
}

// The action is set, but Cancel must not run it; the browser goes and the screen has no exclusive
// child left.
TEST_F(FileBrowserTest, CancelClosesWithoutTheAction) {
  FileBrowser* b = new FileBrowser("Open file", start.c_str());
  b->selectAction = new RecordingAction(&log, "accept");
  clickOn(button(b, "Cancel"));
  EXPECT_TRUE(log.entries.empty());
  EXPECT_FALSE(browserOnScreen());
  EXPECT_EQ(screen->exclusiveChild, nullptr);
}

// A start path that cannot be opened gives no items, no selection and an empty name field, and
// drawing such a browser still works.
TEST_F(FileBrowserTest, UnreadableDirectoryGivesAnEmptyList) {
  FileBrowser* b = new FileBrowser("Open file", (dir + "/missing/").c_str());
  EXPECT_EQ(b->fileList->firstChild, nullptr);
  EXPECT_EQ(b->fileList->selected, nullptr);
  EXPECT_STREQ(b->filenameBox->getText(), "");
  renderFrame();
}

// Thirty extra files make the src listing taller than the list, so maxScrollY is positive. Five
// button-6 clicks scroll it down, and after Up the new listing must start unscrolled, with its
// first item at offset 0.
TEST_F(FileBrowserTest, ReloadStartsAtTheTopOfTheNewListing) {
  for (int i = 0; i < 30; ++i) makeFile(("src/f" + std::to_string(i)).c_str());
  FileBrowser* b = new FileBrowser("Open file", (start + "src/").c_str());
  ASSERT_GT(b->fileList->maxScrollY, 0.0f);
  const Rect r = boundsOf(b->fileList);
  for (int i = 0; i < 5; ++i) click(r.cx(), r.cy(), 6);
  EXPECT_GT(b->fileList->scrollY, 0.0f);
  clickOn(button(b, "Up"));
  EXPECT_FLOAT_EQ(b->fileList->scrollY, 0.0f);
  EXPECT_EQ(b->fileList->getItem(0u)->offsetY, 0);
  for (int i = 0; i < 30; ++i) unlink((dir + "/src/f" + std::to_string(i)).c_str());
}

// On this platform the drive list holds only "/", which is also currentDrive and the selected
// item. changeDrive accepts "/" and refuses a root that is not there. Clicking the current drive
// lists the filesystem root, where /tmp is expected, without opening a message window.
TEST_F(FileBrowserTest, TheRootIsTheOnlyAndCurrentDrive) {
  FileBrowser* b = new FileBrowser("Open file", start.c_str());
  EXPECT_EQ(entries(b->driveList), (std::vector<std::string>{"/"}));
  ASSERT_NE(b->currentDrive, nullptr);
  EXPECT_EQ(b->currentDrive, b->driveList->selected);
  EXPECT_TRUE(b->changeDrive("/"));
  EXPECT_FALSE(b->changeDrive("Q:/"));
  // Choosing the current drive lists its root.
  clickOn(b->currentDrive);
  EXPECT_STREQ(b->path, "/");
  const std::vector<std::string> root = entries(b->fileList);
  EXPECT_NE(std::find(root.begin(), root.end(), "/tmp"), root.end());
  EXPECT_EQ(screen->lastChild, b) << "no message";
  EXPECT_EQ(b->currentDrive, b->driveList->selected);
}

// Runs a block without the superuser's right to read any folder.
class Unprivileged {
 public:
  // The switch to another id happens only when the effective user is root, so that permission bits
  // apply during the block. ok() reports whether the switch worked, and is true without any switch
  // otherwise.
  Unprivileged() : wasRoot_(geteuid() == 0) {
    if (wasRoot_) ok_ = seteuid(65534) == 0;
  }
  ~Unprivileged() {
    // Every later test needs root back, so a failed switch aborts the whole run instead of going
    // on with the lowered id.
    if (wasRoot_ && seteuid(0) != 0) std::abort();
  }
  bool ok() const { return ok_; }

 private:
  bool wasRoot_;
  bool ok_ = true;
};

TEST_F(FileBrowserTest, UnreadableFolderIsListedAsAFolderThatSaysItCannotBeEntered) {
  // The scratch directory itself must stay readable and searchable by the lowered id, or the
  // browser could not list it at all.
  ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
  makeDir("locked");
  const std::string locked = dir + "/locked";
  struct Removed {
    const std::string& path;
    // Removes the locked folder on every exit, including a skip or a failed assertion. It is
    // declared outside the Unprivileged block, so it runs after root has been restored.
    ~Removed() { rmdir(path.c_str()); }
  } removed{locked};
  ASSERT_EQ(chmod(locked.c_str(), 0), 0);
  {
    Unprivileged user;
    ASSERT_TRUE(user.ok());
    // If the lowered id can still open a mode-0 folder, the case under test cannot arise, so the
    // test skips rather than fails.
    if (DIR* open = opendir(locked.c_str())) {
      closedir(open);
      GTEST_SKIP() << "the folder can be read all the same";
    }
    FileBrowser* b = new FileBrowser("Open file", start.c_str());
    std::vector<std::string> names = entries(b->fileList);
    ASSERT_EQ(names.size(), 4u);
    // Directories still come before files, but the order inside each group is free, so the two
    // directories and the two files are sorted separately before the comparison.
    std::sort(names.begin(), names.begin() + 2);
    std::sort(names.begin() + 2, names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"/locked", "/src", ".hidden", "board.xml"}));
    clickOn(b->fileList->findItem("/locked"));
    clickOn(button(b, "Ok"));
    // The listing stays, and a message says why.
    EXPECT_EQ(std::string(b->path), start);
    EXPECT_EQ(entries(b->fileList).size(), 4u);
    Window* message = dynamic_cast<Window*>(screen->exclusiveChild);
    ASSERT_NE(message, nullptr);
    EXPECT_NE(message, b);
    EXPECT_STREQ(message->caption, "Message");
    Label* text = dynamic_cast<Label*>(message->firstChild);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->text, "Cannot open folder");
    // The message's button follows its label; clicking it closes the message and leaves the
    // browser on screen.
    clickOn(dynamic_cast<Button*>(text->nextSibling));
    EXPECT_TRUE(browserOnScreen());
  }
}

// A browser whose second drive can be entered: it lists that drive's root.
class TwoDriveBrowser : public FileBrowser {
 public:
  // Adds one root that changeDrive accepts besides those the base class accepts.
  TwoDriveBrowser(const char* start, std::string second) : FileBrowser("Open file", start), second_(second) {}
  // The match is on the whole string: only a root equal to second_ is accepted here, and anything
  // else goes to the base check.
  bool changeDrive(const char* root) override { return root == second_ || FileBrowser::changeDrive(root); }

 private:
  std::string second_;
};

// The second drive item is added by hand, since the platform lists only "/". Choosing it sets the
// path to that root, makes it currentDrive and lists its one file, with no message.
TEST_F(FileBrowserTest, ChoosingADriveListsItsRoot) {
  TwoDriveBrowser* b = new TwoDriveBrowser(start.c_str(), start + "src/");
  b->driveList->addItem((start + "src/").c_str());
  ListboxItem* second = b->driveList->getItem(1u);
  const Rect r = boundsOf(second);  // wider than the list: click near its start
  click(r.x1 + 10, r.cy());
  EXPECT_EQ(std::string(b->path), start + "src/");
  EXPECT_EQ(b->currentDrive, second);
  EXPECT_EQ(entries(b->fileList), (std::vector<std::string>{"inner.xml"}));
  EXPECT_EQ(screen->lastChild, b) << "no message";
}

// When changeDrive refuses a drive, the selection and currentDrive fall back to the previous item
// and the previous drive's root is listed again. A modal "Cannot change drive" message then
// appears in front of the browser.
TEST_F(FileBrowserTest, DriveThatCannotBeEnteredFallsBackAndSaysSo) {
  FileBrowser* b = new FileBrowser("Open file", start.c_str());
  ListboxItem* root = b->currentDrive;
  b->driveList->addItem("Z:/");  // refused by the platform
  clickOn(b->driveList->getItem(1u));
  EXPECT_EQ(b->driveList->selected, root);
  EXPECT_EQ(b->currentDrive, root);
  EXPECT_STREQ(b->path, "/") << "the previous drive's root is listed again";
  EXPECT_NE(b->fileList->firstChild, nullptr);
  Window* message = dynamic_cast<Window*>(screen->exclusiveChild);
  ASSERT_NE(message, nullptr);
  EXPECT_NE(message, b);
  EXPECT_STREQ(message->caption, "Message");
  Label* text = dynamic_cast<Label*>(message->firstChild);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text->text, "Cannot change drive");
  // Closing the message leaves the browser open but no longer modal.
  Button* ok = dynamic_cast<Button*>(text->nextSibling);
  ASSERT_NE(ok, nullptr);
  clickOn(ok);
  EXPECT_EQ(screen->exclusiveChild, nullptr);
  EXPECT_TRUE(browserOnScreen());
}

}  // namespace
}  // namespace widget_tests
