#pragma once
// Display lists do not nest: while one list is being compiled, glNewList
// fails and its glEndList would end the outer list. Drawing that would
// compile a list of its own asks first and draws directly instead.

// True while a display list is being compiled.
bool insideListCompilation();
