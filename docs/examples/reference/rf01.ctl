* Reference course, unit 1: every object a lesson screen shows.
SCREEN 1 1 3
* Text boxes: a numbered box, a box that grows under it, the first taken away, a new box.
SHOWTEXT text1
TEXTBOX 70 400 478 330
PAUSE 0 0 0 0 0 0 0 0
GROWBOX 70 330 478 270
PAUSE 0 0 0 0 0 0 0 0
WIPEFF.EXE text1 0 0 0
TEXTBOX 70 200 478 130
PAUSE 0 0 0 0 0 0 0 0
SCREEN 1 2 3
* Pictures: the first sets the picture area; a window saves what a later picture covers.
ISAVE rf0102.gif 61 418 0 0 0 0 0 0
TEXTBOX 70 194 478 124
PAUSE 0 0 0 0 0 0 0 0
WINOPEN 0 0 161 368 240 319
ISAVE rf0102b.gif 161 368 0 0 0 0 0 0
PAUSE 0 0 0 0 0 0 0 0
WINCLOS 1
ERASE 71 348 40 30 14
PAUSE 0 0 0 0 0 0 0 0
SCREEN 1 3 3
* Notes and the lines the player reads but does not show.
backdrop tbakad1a.dib
PAL 2 0 0 128
footnote 1
TEXTBOX 70 194 478 124
EFF.EXE 0 0 2 0
PTARROW 200 300 1 here
PTBOX 200 250 2 The picture area
PAUSE 1 0 0 0 0 0 0 0
XPTARROW 1
XPTBOX 2
sound rfchime.wav
OKBOX 120 300 459
PAUSE 0 0 0 0 0 0 0 0
