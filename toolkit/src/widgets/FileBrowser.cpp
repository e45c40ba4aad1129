// FileBrowser: a modal window for choosing a file by walking directories.

#include "zintulib.h"
#include "widgets/FileSystem.h"
#include "widgets/WidgetText.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using zintu_widgets::copyText;

namespace {

// A malloc'd string made from a printf format.
char* formatText(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  const int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  char* out = static_cast<char*>(std::malloc(n > 0 ? static_cast<size_t>(n) + 1 : 1));
  if (out) {
    if (n > 0)
      std::vsnprintf(out, static_cast<size_t>(n) + 1, format, args);
    else
      out[0] = '\0';
  }
  va_end(args);
  return out;
}

FileBrowser* browserOf(Control* sender) { return sender ? dynamic_cast<FileBrowser*>(sender->parent) : nullptr; }

// Replaces the browser's path with a new malloc'd one.
void setPath(FileBrowser* browser, char* newPath) {
  std::free(browser->path);
  browser->path = newPath;
}

// Lists the folder newPath (malloc'd, taken over). A folder that cannot be
// listed keeps the current path and listing, and says so.
void enterFolder(FileBrowser* browser, char* newPath) {
  if (!newPath || !zintu_widgets::isListableDirectory(newPath)) {
    std::free(newPath);
    messageBox("Cannot open folder", "Message", true);
    return;
  }
  setPath(browser, newPath);
  browser->reloadFiles();
}

// The browser a control sits in, however deep.
FileBrowser* enclosingBrowser(Control* control) {
  for (Control* c = control; c; c = c->parent)
    if (FileBrowser* browser = dynamic_cast<FileBrowser*>(c)) return browser;
  return nullptr;
}

// Choosing the drive that is current already (which changes no selection)
// lists its root again.
class CurrentDriveAction : public Action {
 public:
  void run(Control* sender) override {
    FileBrowser* browser = enclosingBrowser(sender);
    ListboxItem* drive = dynamic_cast<ListboxItem*>(sender);
    if (!browser || !drive || drive != browser->currentDrive || std::strcmp(browser->path, drive->text) == 0) return;
    if (!browser->changeDrive(drive->text)) return;
    setPath(browser, formatText("%s", drive->text));
    browser->reloadFiles();
  }
};

// Copies the selected file list entry into the name field.
void copySelectionToName(Control* sender) {
  FileBrowser* browser = browserOf(sender);
  if (!browser || !browser->fileList->selected) return;
  browser->filenameBox->setText(browser->fileList->selected->text);
}

class OkAction : public Action {
 public:
  void run(Control* sender) override {
    FileBrowser* browser = browserOf(sender);
    if (!browser) return;
    const char* name = browser->filenameBox->getText();
    if (!name) name = "";
    if (name[0] != '/') {
      if (browser->selectAction) browser->selectAction->run(browser);
      delete browser;  // this action goes with it
      return;
    }
    enterFolder(browser, formatText("%s/%s/", browser->path, name + 1));
  }
};

class CancelAction : public Action {
 public:
  void run(Control* sender) override { delete browserOf(sender); }
};

class UpAction : public Action {
 public:
  void run(Control* sender) override {
    FileBrowser* browser = browserOf(sender);
    if (!browser) return;
    enterFolder(browser, formatText("%s/%s", browser->path, "../"));
  }
};

class DiskAction : public Action {
 public:
  void run(Control* sender) override {
    FileBrowser* browser = browserOf(sender);
    if (!browser) return;
    ListboxItem* drive = browser->driveList->selected;
    if (!drive) return;
    setPath(browser, formatText("%s", drive->text));
    if (browser->changeDrive(drive->text)) {
      browser->reloadFiles();
      browser->currentDrive = browser->driveList->selected;
      return;
    }
    // Back to the drive that was current; selecting it runs this action again
    // for that drive.
    browser->driveList->selectItem(browser->currentDrive);
    messageBox("Cannot change drive", "Message", true);
  }
};

}  // namespace

FileBrowser::FileBrowser(const char* caption, const char* startDir)
    : Window(caption), fileList(nullptr), driveList(nullptr), filenameBox(nullptr), path(nullptr),
      currentDrive(nullptr) {
  resize(500, 300);
  center(true, true);
  path = copyText(startDir ? startDir : "./");
  int cw, ch;
  getClientSize(cw, ch);

  Label* listsLabel = new Label(this, 5, 5, "Files and directories:");
  const int b = listsLabel->bottom;
  driveList = new Listbox(this, 5, b + 15, 95, ch - 40);
  fileList = new Listbox(this, 100, b + 15, cw - 10, ch - 40);
  fileList->changeAction = new CallbackAction(copySelectionToName);
  const int f = fileList->bottom;
  Label* nameLabel = new Label(this, 5, f + 9, "Filename:");
  const int r = nameLabel->right;
  filenameBox = new Inputbox(this, r + 5, f + 5, cw - 130, f + 30);
  Button* ok = new Button(this, cw - 125, f + 5, cw - 70, f + 30, "Ok", nullptr);
  ok->clickAction = new OkAction();
  Button* cancel = new Button(this, cw - 65, f + 5, cw - 10, f + 30, "Cancel", nullptr);
  cancel->clickAction = new CancelAction();
  Button* up = new Button(this, cw - 65, 5, cw - 10, 30, "Up", nullptr);
  up->clickAction = new UpAction();

  const std::vector<std::string> roots = zintu_widgets::driveRoots();
  const int current = zintu_widgets::currentDriveIndex();
  for (size_t k = 0; k < roots.size(); ++k) {
    driveList->addItem(roots[k].c_str());
    driveList->getItem(static_cast<unsigned>(k))->clickAction = new CurrentDriveAction();
    if (static_cast<int>(k) == current) {
      driveList->selectItem(static_cast<unsigned>(k));
      currentDrive = driveList->selected;
    }
  }

  reloadFiles();
  driveList->changeAction = new DiskAction();
  makeExclusive();
}

FileBrowser::~FileBrowser() {
  std::free(path);
  path = nullptr;
}

char* FileBrowser::getFilename() {
  const char* name = filenameBox->getText();
  if (!name) name = "";
  if (name[0] == '/') ++name;
  return formatText("%s/%s", path, name);
}

bool FileBrowser::changeDrive(const char* root) { return zintu_widgets::enterDrive(root); }

void FileBrowser::reloadFiles() {
  fileList->removeAllChildren();
  fileList->selected = nullptr;
  // A new listing starts scrolled to its top.
  fileList->setScrollingBounds(1.0f, 1.0f);

  zintu_widgets::DirectoryStream stream;
  if (stream.open(path)) {
    while (const char* name = stream.next()) {
      std::string full = std::string(path) + name;
      if (zintu_widgets::isDirectory(full.c_str()) && name[0] != '.') {
        std::string entry = std::string("/") + name;
        fileList->addItem(entry.c_str());
      }
    }
    stream.close();
  }
  if (stream.open(path)) {
    while (const char* name = stream.next()) {
      std::string full = std::string(path) + name;
      if (!zintu_widgets::isDirectory(full.c_str())) fileList->addItem(name);
    }
    stream.close();
  }

  fileList->layout();
  fileList->selectItem(0u);
  filenameBox->setText(fileList->selected ? fileList->selected->text : "");
}
