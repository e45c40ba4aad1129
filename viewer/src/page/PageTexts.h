#pragma once
// The texts a board page is made of, copied into the program at build time:
// the page's template (markup, style and viewer script of our own) and
// three.js with its orbit controls and glTF loader, from the packaged
// library the build found (libjs-three).

extern const char kBoardPageTemplate[];
extern const char kThreeJs[];
extern const char kThreeOrbitControls[];
extern const char kThreeGltfLoader[];
