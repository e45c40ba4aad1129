#pragma once
// Where the viewer's popup menu and dialogs put their controls, in window
// pixels, for a 600 by 600 window and the toolkit's built-in font. The menu
// opens with its top left corner at the pointer; a submenu opens beside its
// entry.

namespace e2e {

struct Point {
  int x, y;
};

// The spot right-clicked to open the menu: background beside the board.
constexpr Point kMenuAt{430, 240};

// Top-level entries, by row offset below the pointer.
constexpr int kFileRow = 12, kViewRow = 31, kExportRow = 50, kHelpRow = 72, kQuitRow = 95;

constexpr Point topEntry(int row) { return {kMenuAt.x + 30, kMenuAt.y + row}; }
// Entry k (0 first) of the submenu beside the top-level row.
constexpr Point subEntry(int row, int k) { return {kMenuAt.x + 90, kMenuAt.y + row + 7 + 19 * k}; }

// Dialogs are centred by their client area: a window of width w and height
// h has its top left corner at (300 - (w - 4) / 2, 300 - (h - 24) / 2) and its
// client area 2 pixels right of and 22 pixels below that corner.

// Settings dialog (200 by 300): client origin (204, 184).
constexpr Point kAlphaSliderLeft{306, 203}, kAlphaSliderMiddle{344, 203}, kAlphaSliderRight{382, 203};
constexpr Point modeButton(int mode) { return {224, 184 + 50 + 20 * mode + 10}; }
constexpr Point kLightsBox{224, 354};
constexpr Point kSettingsOk{292, 394};

// Lights dialog (200 by 200): client origin (204, 234).
constexpr Point kLightXMiddle{309, 253}, kLightXLeft{236, 253};
constexpr Point kTrackBox{224, 344};
constexpr Point kLightsOk{292, 384};

// File browser (500 by 300): client origin (54, 184).
constexpr Point kNameField{250, 437};
constexpr Point kBrowserOk{452, 437};
constexpr Point kBrowserCancel{512, 437};
constexpr int kListX = 250, kListFirstRowY = 230, kListRowHeight = 20;

// The message window's Ok button (the window is centred on the screen).
constexpr Point kMessageOk{300, 330};

}  // namespace e2e
