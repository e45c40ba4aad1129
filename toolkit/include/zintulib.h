#pragma once
// zintulib: a small OpenGL widget toolkit drawn over a host program's scene.
//
// The host owns the window and the event loop; it hands the toolkit a
// viewport (initZintuApplication, resizeZintu), one drawing pass per frame
// (renderZintu) and its mouse and key events (handleMouseEvent,
// handleKeyEvent). Coordinates are window pixels, origin at the top left,
// y growing downwards; rectangles are inclusive corner pairs.
//
// This is the toolkit's one public header. The core (base class, screen,
// drawing, font, bitmaps, actions) comes first; the widget classes follow
// below the "Widgets" marker at the end.

#include <climits>

class Control;
class Screen;
class Action;
class Bitmap;
class PopupMenu;  // declared with the widgets below

// ---------------------------------------------------------------------------
// Actions and value binding
// ---------------------------------------------------------------------------

// A command run on behalf of a control. Holders delete the actions whose
// autoDelete is set when they are destroyed and only forget the others.
class Action {
 public:
  bool autoDelete;

  Action();
  virtual ~Action();
  virtual void run(Control* control);
};

typedef void (*ActionCallback)(Control* control);

// An action that calls a plain function (none: nothing happens).
class CallbackAction : public Action {
 public:
  ActionCallback callback;

  explicit CallbackAction(ActionCallback callback);
  void run(Control* control) override;
};

// Deletes action when its autoDelete flag is set; a null action is ignored.
void releaseAction(Action* action);

// The value holder of the value widgets. set() writes through target and then
// runs setAction; get() runs getAction and then reads through target. The
// application may point target at a variable of its own.
template <typename T>
class DataManager {
 public:
  T data;
  T* target;
  Control* control;
  Action* setAction;
  Action* getAction;

  DataManager() : data(), target(&data), control(nullptr), setAction(nullptr), getAction(nullptr) {}
  ~DataManager() {
    // The same action may sit in both hooks; delete it once.
    if (getAction == setAction) getAction = nullptr;
    releaseAction(setAction);
    releaseAction(getAction);
    setAction = nullptr;
    getAction = nullptr;
  }
  // A copy would share (and later delete twice) the hooks.
  DataManager(const DataManager&) = delete;
  DataManager& operator=(const DataManager&) = delete;

  void setControl(Control* c) { control = c; }
  void set(T value) {
    *target = value;
    if (setAction) setAction->run(control);
  }
  T get() {
    if (getAction) getAction->run(control);
    return *target;
  }
};

// ---------------------------------------------------------------------------
// Control: base of every widget
// ---------------------------------------------------------------------------

class Control {
 public:
  // Tree links. The children run from firstChild (bottom of the z-order) to
  // lastChild (top).
  Control* parent;
  Control* firstChild;
  Control* lastChild;
  Control* prevSibling;
  Control* nextSibling;
  Control* exclusiveChild;  // the child drawn and routed as modal, or none
  char* name;               // owned heap copy, or none

  int offsetX, offsetY;  // scroll displacement subtracted from the own bounds
  int left, top, right, bottom;  // inclusive, in the parent's client coordinates
  int paddingLeft, paddingTop, paddingRight, paddingBottom;
  int minWidth, minHeight;
  int maxWidth, maxHeight;
  int rightPressX, rightPressY;  // last right-button press (context menu)
  bool needsLayout;
  bool hovered;
  int tag;  // the application's own value

  Action* clickAction;
  Action* changeAction;
  Action* selectAction;
  Action* moveAction;
  Action* resizeAction;
  PopupMenu* popupMenu;  // context menu, not owned

  explicit Control(Control* parent = nullptr);
  // A member-wise copy would share owned children, names and actions.
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // Virtual operations, in this order (the destructor first).
  virtual ~Control();
  virtual void setName(const char* name);
  virtual Control* findChild(const char* name);
  virtual void addChild(Control* child);
  virtual void removeChild(Control* child);
  virtual void removeAllChildren();
  virtual void layout();
  virtual Control* childAt(int x, int y);
  virtual void makeExclusive();
  virtual void tick();
  virtual void render();
  virtual void focus();
  virtual bool focused();
  virtual void place(int x1, int y1, int x2, int y2);
  virtual void move(int x, int y);
  virtual void resize(int w, int h);
  virtual void center(bool horizontally, bool vertically);
  virtual void translate(int& x, int& y);
  virtual void getBounds(int& x1, int& y1, int& x2, int& y2);
  virtual void setPadding(int l, int t, int r, int b);
  virtual void getClientSize(int& w, int& h);
  virtual void openClip();
  virtual void closeClip();
  virtual void drawOwnFrame();
  virtual void drawOwnFocus();
  virtual void onMouseEnter();
  virtual void onMouseMoved(int x, int y);
  virtual void onMouseExit();
  virtual void onMouseDown(int x, int y, int button);
  virtual void onMouseUp(int x, int y, int button);
  virtual void onKeyDown(int key, unsigned char ascii);
  virtual void onKeyUp(int key, unsigned char ascii);
  virtual void onFocusEnter();
  virtual void onFocusExit();

  void unmakeExclusive();
  // The root of this control's tree when that root is a Screen, else none.
  Screen* getScreen();
};

// Context-menu steps of Control's default mouse behaviour. They are defined
// with the menus (src/widgets/): popupMenuHide is menu->hide(),
// popupMenuShowAtPointer is menu->show(-10000, -10000). Both ignore null.
void popupMenuHide(PopupMenu* menu);
void popupMenuShowAtPointer(PopupMenu* menu);

// ---------------------------------------------------------------------------
// Input registry
// ---------------------------------------------------------------------------

extern Control* hoveredControl;   // under the pointer (enter / exit events)
extern Control* capturedControl;  // receives every mouse event while set
extern Control* keyControl;       // receives keys while it is focused

Control* setCapture(Control* control);  // none releases; returns the argument
void forgetControl(Control* control);   // clears every registry entry naming it
void setKeyControl(Control* control);
bool hasKeyFocus(Control* control);  // control is keyControl and focused

// ---------------------------------------------------------------------------
// Screen and entry points
// ---------------------------------------------------------------------------

// The root of the widget tree: covers the whole viewport.
class Screen : public Control {
 public:
  int width, height;    // viewport size
  int mouseX, mouseY;   // pointer given to the latest renderZintu

  Screen();  // reads the current viewport; needs a current GL context
  ~Screen() override;
  // Makes this the current screen and re-reads the viewport; returns the
  // screen that was current before.
  virtual Screen* makeCurrent();
};

extern Screen* screen;  // the current screen; none until initZintuApplication

// Event codes: 0 press, 1 move, 2 release (mouse), 3 key down, 4 key up.
// Buttons: 1 left, 2 middle, 3 right, 6 and 7 the wheel.
enum ZintuEvent { ZintuMouseDown = 0, ZintuMouseMove = 1, ZintuMouseUp = 2, ZintuKeyDown = 3, ZintuKeyUp = 4 };

// The arguments are accepted and not used: the size comes from the viewport.
bool initZintuApplication(const char* name, int width, int height, bool flag);
void renderZintu(int mouseX, int mouseY, float unused);
void resizeZintu();
// True only when a press was taken by a control other than the screen.
bool handleMouseEvent(int type, int button, int x, int y);
bool handleKeyEvent(int type, unsigned char key);  // always false

// Clip stack: each push intersects with the top; the scissor box always
// follows the top (or covers the whole screen when the stack is empty).
void setScissor(int x1, int y1, int x2, int y2);
void pushClip(int x1, int y1, int x2, int y2);
void popClip();
void resetClip();

// Nested pixel projection (origin top left, one unit a pixel).
void pushOrtho();
void popOrtho();

// ---------------------------------------------------------------------------
// Drawing primitives and panel styles
// ---------------------------------------------------------------------------

enum FrameStyle { FrameNone = 0, FrameNormal = 1, FrameHover = 2, FramePressed = 3 };

void setColor(int r, int g, int b, int a);
void drawRect(int x1, int y1, int x2, int y2);
void fillRect(int x1, int y1, int x2, int y2);
void drawLine(int x1, int y1, int x2, int y2);
void fillQuad(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
void fillCircle(int cx, int cy, int d);
void drawCircle(int cx, int cy, int d);
void drawBoxFrame(int x1, int y1, int x2, int y2, int alpha, int style);
void drawCircleFrame(int cx, int cy, int d, int alpha, int style);

// ---------------------------------------------------------------------------
// Built-in font
// ---------------------------------------------------------------------------

struct FontGlyph {
  float s0, t0, s1, t1;  // texture coordinates, top left and bottom right
  float width;           // glyph width in pixels
};

extern unsigned int fontTexture;   // GL texture of the atlas, 0 until built
extern FontGlyph fontGlyphs[256];  // by unsigned character code

bool buildFontTexture();
// length -1: up to the terminating zero. (x, y) is the top left of the first cell.
void drawText(int x, int y, const char* text, int length = -1);
int textWidth(const char* text, int length = -1);
int fontHeight();

// ---------------------------------------------------------------------------
// Bitmap
// ---------------------------------------------------------------------------

// A true-colour picture as a texture. Source pixels are blue, green, red
// bytes, rows top to bottom. Magenta is transparent, black opaque, and the
// shades between become translucent black.
class Bitmap {
 public:
  unsigned int texture;
  unsigned int width;
  unsigned int height;
  unsigned int target;  // GL_TEXTURE_2D or the rectangle target 0x84F5
  bool loaded;

  // A stock icon: pass (const char*)-1 .. (const char*)-6. Any other value
  // gives an empty, unloaded bitmap (the size is unknown).
  explicit Bitmap(const char* pixels);
  // A picture of width by height pixels (3 bytes each); null pixels or a
  // zero size give an empty, unloaded bitmap.
  Bitmap(const char* pixels, unsigned int width, unsigned int height);
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;
  ~Bitmap();  // unloads when still loaded

  // Releases the image and gives the texture name back; loaded becomes false.
  void unload();
  void bind();
  void unbind();
  void draw(int x1, int y1, int x2, int y2);
  void draw(int x, int y);  // natural size: (x, y) .. (x + width, y + height)

 private:
  void build(const unsigned char* pixels, unsigned int width, unsigned int height);
};

// ---- Widgets ----

class Window;
class Label;
class Button;
class Checkbox;
class Radiobutton;
class RadioControl;
class Slider;
class ProgressBar;
class Scrollbox;
class Listbox;
class ListboxItem;
class Inputbox;
class MenuControl;
class MenuItem;
class PopupMenu;
class FileBrowser;

// A top-level panel with a title bar: dragged by the title, optionally resized
// by a grip in the bottom right corner and with a menu behind a title icon.
class Window : public Control {
 public:
  char* caption;
  bool dragging;
  bool resizing;
  bool resizable;
  int dragX, dragY;
  PopupMenu* windowMenu;
  Bitmap* icon;

  explicit Window(const char* caption = nullptr);
  Window(Screen* screen, const char* caption);
  ~Window() override;

  void render() override;
  void onMouseMoved(int x, int y) override;
  void onMouseDown(int x, int y, int button) override;
  void onMouseUp(int x, int y, int button) override;

  virtual void setCaption(const char* caption);

 private:
  void initWindow(const char* text);
};

// One line of text, exactly as wide as the text and one font line high.
class Label : public Control {
 public:
  char* text;

  Label(Control* parent, int x, int y, const char* text);
  ~Label() override;

  void render() override;

  virtual void setText(const char* text);
};

// Push button: a completed left click (press and release over it) runs
// clickAction.
class Button : public Control {
 public:
  char* caption;
  Bitmap* bitmap;
  bool ownsBitmap;
  bool pressed;

  Button(Control* parent, int x1, int y1, int x2, int y2, const char* caption, Bitmap* bitmap);
  ~Button() override;

 private:
  void render() override;
  void onMouseDown(int x, int y, int button) override;
  void onMouseUp(int x, int y, int button) override;

  virtual void setCaption(const char* caption);
  virtual void setBitmap(Bitmap* bitmap, bool owns);
};

// A box with a caption that toggles a boolean on each completed click.
class Checkbox : public Control {
 public:
  char* caption;
  bool mouseOver;
  bool pressed;
  DataManager<bool> state;

  Checkbox(Control* parent, int x1, int y1, int x2, int y2, const char* caption);
  ~Checkbox() override;

  void render() override;
  void onMouseEnter() override;
  void onMouseExit() override;
  void onMouseDown(int x, int y, int button) override;
  void onMouseUp(int x, int y, int button) override;

  virtual void setCaption(const char* caption);
  virtual void setState(bool state);
};

// A caption with a round mark; buttons joined to one RadioControl form a group
// in which the last clicked one is marked. Without a group it acts as a
// Checkbox.
class Radiobutton : public Control {
 public:
  RadioControl* group;
  char* caption;
  bool mouseOver;
  bool pressed;
  DataManager<bool> state;

  Radiobutton(Control* parent, int x1, int y1, int x2, int y2, const char* caption);
  ~Radiobutton() override;

  void render() override;
  void onMouseEnter() override;
  void onMouseExit() override;
  void onMouseDown(int x, int y, int button) override;
  void onMouseUp(int x, int y, int button) override;

  virtual void setCaption(const char* caption);
  virtual void setState(bool state);
};

// Holds which Radiobutton of a group is selected; draws nothing and is not the
// parent of its buttons.
class RadioControl : public Control {
 public:
  Radiobutton* selected;

  explicit RadioControl(Control* parent);

  void addItem(Radiobutton* button);
};

// Horizontal track with a round knob setting a float from 0 to maximum.
class Slider : public Control {
 public:
  float maximum;
  DataManager<float> value;
  bool dragging;

  Slider(Control* parent, int x1, int y1, int x2, int y2);
  ~Slider() override;

  void render() override;
  void onMouseMoved(int x, int y) override;
  void onMouseDown(int x, int y, int button) override;
  void onMouseUp(int x, int y, int button) override;

  virtual void setValue(float v);
  virtual void setMaximum(float m);
};

// A slider-style bar that fills from the left as work gets done, with a
// caption over its middle ("Loading models 37/120"). It only shows: input
// passes through it as through the screen.
class ProgressBar : public Control {
 public:
  char* caption;
  float fraction;  // 0 .. 1, the part done

  ProgressBar(Control* parent, int x1, int y1, int x2, int y2);
  ~ProgressBar() override;

  void render() override;
  Control* childAt(int x, int y) override;

  // fraction from done of total, held to 0 .. 1 (0 when total is not positive).
  virtual void setProgress(long done, long total);
  virtual void setCaption(const char* text);
  // The right edge of the filled part; left of the bar's inner left edge when nothing is done.
  int filledRight();
};

// Framed container with a vertical bar on the right and a horizontal bar at the
// bottom; shifts its children by the scroll position.
class Scrollbox : public Control {
 public:
  float maxScrollX;
  float maxScrollY;
  float contentWidth;
  float contentHeight;
  float scrollX;
  float scrollY;
  int dragMode;
  Action* scrollAction;

  Scrollbox(Control* parent, int x1, int y1, int x2, int y2);
  ~Scrollbox() override;

  void layout() override;
  void render() override;
  void place(int x1, int y1, int x2, int y2) override;
  void onMouseMoved(int x, int y) override;
  void onMouseDown(int x, int y, int button) override;
  void onMouseUp(int x, int y, int button) override;

  virtual void setScrollingBounds(float w, float h);
  virtual void onScroll(float dx, float dy);

 private:
  void scrolled(float oldX, float oldY);
  void applyScrollOffsets();
};

// A Scrollbox holding a column of text entries, one of them selected.
class Listbox : public Scrollbox {
 public:
  ListboxItem* selected;

  Listbox(Control* parent, int x1, int y1, int x2, int y2);
  ~Listbox() override;

  void layout() override;

  virtual void addItem(ListboxItem* item);
  virtual void addItem(const char* text);
  virtual ListboxItem* findItem(const char* text);
  virtual ListboxItem* getItem(unsigned index);
  virtual void removeItem(ListboxItem* item);
  virtual void selectItem(ListboxItem* item);
  virtual void selectItem(unsigned index);
};

// One entry of a Listbox; made only by the list.
class ListboxItem : public Control {
 public:
  Listbox* listbox;
  char* text;
  int index;
  int preferredWidth;
  int itemHeight;

  ~ListboxItem() override;

  void render() override;
  void focus() override;
  void onMouseDown(int x, int y, int button) override;

  virtual void setText(const char* text);

 private:
  friend class Listbox;
  explicit ListboxItem(Listbox* list);
};

// One-line text field: typing appends, Backspace erases from the end, and the
// text scrolls so that its end stays visible.
class Inputbox : public Control {
 public:
  DataManager<char*> text;
  int scrollOffset;
  int length;
  int caretX;

  Inputbox(Control* parent, int x1, int y1, int x2, int y2);
  ~Inputbox() override;

  void render() override;
  void onKeyDown(int key, unsigned char ascii) override;

  virtual void setText(const char* text);
  virtual char* getText();
};

// The panel of a popup menu: lists its entries top to bottom and sizes itself
// to them. Detached while the menu is closed, a child of the screen while shown.
class MenuControl : public Control {
 public:
  PopupMenu* owner;
  int iconWidth;

  explicit MenuControl(Control* parent);
  ~MenuControl() override;

  void layout() override;
  void render() override;
  void onFocusExit() override;

  virtual void calcSize();
};

// One menu entry: text ("-" for a separator), optional icon, action and
// submenu.
class MenuItem : public Control {
 public:
  char* text;
  Bitmap* bitmap;
  Action* openAction;
  MenuControl* rootPanel;
  PopupMenu* submenu;

  MenuItem(Control* parent, const char* text, Action* action, Bitmap* bitmap);
  ~MenuItem() override;

  void render() override;
  void onMouseEnter() override;
  void onMouseDown(int x, int y, int button) override;
  void onMouseUp(int x, int y, int button) override;

  virtual MenuItem* addItem(const char* text, Action* action, Bitmap* bitmap);
  virtual void clear();

  bool isSeparator() const;
};

// A popup menu: owns one panel and builds, shows and hides it.
class PopupMenu {
 public:
  MenuControl* rootPanel;
  MenuControl* panel;

  PopupMenu();
  virtual ~PopupMenu();
  PopupMenu(const PopupMenu&) = delete;
  PopupMenu& operator=(const PopupMenu&) = delete;

  virtual MenuItem* addItem(const char* text, Action* action, Bitmap* bitmap);
  virtual void clear();
  virtual void show(int x, int y);
  virtual void hide();

  bool isShown() const;

 private:
  void ensurePanel();
};

// Opens a window with one line of text and an "Ok" button that closes it.
void messageBox(const char* text, const char* title, bool modal);

// Modal file chooser: drives, the current directory's subdirectories and
// files, a file name field and the buttons Up, Ok and Cancel.
class FileBrowser : public Window {
 public:
  Listbox* fileList;
  Listbox* driveList;
  Inputbox* filenameBox;
  char* path;
  ListboxItem* currentDrive;

  FileBrowser(const char* caption, const char* startDir = nullptr);
  ~FileBrowser() override;

  virtual char* getFilename();
  virtual void reloadFiles();
  // Makes the drive whose root is given the current one; false when the
  // system refuses. The only drive on this platform, "/", always succeeds.
  virtual bool changeDrive(const char* root);
};
