// Shared by the drawing view's own files.
#pragma once

// Counts the full repaints of the drawing area, so a view command can tell whether the scroll
// bar's event already redrew the view.
extern unsigned long long PocetVykresleni;
