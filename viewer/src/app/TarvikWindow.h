#pragma once
// The viewer's one window: owns the board being shown, the camera targets,
// the animator that holds the current camera and the frame counter; draws a
// frame on every idle call and before every mouse event, turns drags and
// wheel notches into camera moves, and hosts the toolkit overlay.

#include <atomic>
#include <cstdint>
#include <string>

#include "app/CameraAnimator.h"
#include "app/FPSCounter.h"
#include "app/ModelProgressView.h"
#include "app/OverlayRouter.h"
#include "kicad/KicadModelSearch.h"
#include "render/FrameRenderer.h"
#include "render/Vector3.h"
#include "platform/PlatformWindow.h"
#include "platform/PointerButtons.h"
#include "platform/TimerService.h"
#include "platform/WindowHost.h"

class BoardDocument;
struct OpenedBoard;
class CXMLElement;
class Label;
class PopupMenu;

class TarvikWindow : public PlatformWindow {
 public:
  static constexpr int kButtons = pointer::kButtons;
  static constexpr int kHoverDelayMs = 100;

  // Opens the window through host on boardFile ("intro.xml" from the working
  // folder unless another board is named). Given opened, the board already
  // read from boardFile, it is shown as it is instead of being read again.
  // KiCad boards opened in the window find their model files in modelFolders.
  TarvikWindow(WindowHost& host, int width, int height, int x, int y, const char* title,
               const char* boardFile = "intro.xml", OpenedBoard* opened = nullptr,
               const kicad::ModelFolders& modelFolders = kicad::ModelFolders());

  void display() override;
  void idle() override;
  void keyboard(unsigned char key, int x, int y) override;
  void motion(int x, int y) override;
  void mouse(int button, int state, int x, int y) override;
  void passiveMotion(int x, int y) override;
  void reshape(int width, int height) override;

  void initGL();

  // Loads a board file into the document. Whatever the result, the pick state
  // is cleared: the old board's elements may be gone. A KiCad board's models
  // are read in the background; the load waits quietOpenMs for them at
  // most. Returns load's result.
  int loadBoard(const char* fileName);
  // Forgets the picked element and the highlight, and empties the "Pick" label.
  void clearPick();
  // Steps 5 to 8 of a pick, over a selection buffer OpenGL has filled.
  void applyPickResult(const uint32_t* buffer, int size, int hits);
  // The picked element (none clears the pick) in the label and the highlight.
  void showPick(CXMLElement* element);
  // Sets the camera targets and starts the animator towards them.
  void setTargets(const Vector3& newTranslation, const Vector3& newRotation, const Vector3& newScale,
                  int durationMs);
  // The scale the view opens or resets to: defaultScale when the board is
  // whole in the window at it, else the scale that fits the board with a
  // margin (BoardFit.h).
  double openingScale(double defaultScale) const;
  // Stops the animator's and the hover timer: called before the process ends.
  void stopTimers();

  WindowHost& host;  // the window system, for the frame's swap, full screen and quit
  int windowHeight;
  int windowWidth;
  int posX;
  int posY;
  CameraAnimator* animator = nullptr;
  BoardDocument* board = nullptr;
  Vector3 translation;
  Vector3 rotation;
  Vector3 scale;
  bool renderOverlay = true;
  std::string browseFolder;  // where the file browser starts; empty: the working folder
  // When set, the next frame copies its pixels (RGB, bottom row first) here
  // from the back buffer just before the swap, so the copy is exactly that
  // frame whatever covers the window on the screen. Cleared by the frame.
  unsigned char* captureTarget = nullptr;  // captureWidth * captureHeight * 3 bytes
  int captureWidth = 0;
  int captureHeight = 0;
  FrameRenderer renderer;  // the frame: camera, lights, board, highlight, pick pass
  FPSCounter fpsCounter;
  Label* fpsLabel = nullptr;
  Label* pickLabel = nullptr;
  ModelProgressView modelProgress;  // the bar while models are read
  // A board whose models take longer than this to read is shown without
  // them first, with the progress bar while they arrive.
  int quietOpenMs = 500;
  PopupMenu* mainMenu = nullptr;  // the screen's popup menu
  CXMLElement* pickedElement = nullptr;
  std::atomic<bool> pickRequested{false};
  bool glReady = false;
  int panLastX = 0, panLastY = 0;
  int zoomLastY = 0;
  int rotateLastX = 0, rotateLastY = 0;
  int buttonState[kButtons] = {pointer::kReleased, pointer::kReleased, pointer::kReleased, pointer::kReleased,
                               pointer::kReleased, pointer::kReleased, pointer::kReleased, pointer::kReleased};
  int pointerX = 0, pointerY = 0;
  OverlayRouter overlay;  // buttonDown, overlayButton, overlayConsumed
  // Pending hover timer: 0 none, kHoverStarting while it is being started.
  std::atomic<TimerId> hoverTimer{0};
  static constexpr TimerId kHoverStarting = UINT32_MAX;

 private:
  // The element under the pointer (the renderer's pick), then showPick.
  void pick();
  void startHoverTimer();
};

// The viewer window, through which commands and the hover timer reach it.
extern TarvikWindow* viewerWindow;

// The hover timer's callback (timer thread): requests a pick and clears the
// pending mark.
void hoverTimerCallback(TimerId id);

// Shows the frame-rate figure as the integer part of the rate.
void formatFps(float rate, char* text, int size);
