// The process-wide switch of the painted controls: panels and column controls
// draw themselves only while it is set (the graphical score-table editor
// clears it while it rebuilds itself). Set from the start.
#pragma once

extern bool DisegnoAbilitato;
