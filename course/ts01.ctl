* Tessaline, unit 1: The Studio and Its Windows
* 11 conceptual screens and two simulation screens; the aims and the summary are pages of their own.
SCREEN 1 1 13
* The welcome: a chain of three growing boxes under the whole Studio.
ISAVE ts0101.gif 61 418 0 0 0 0 0 0
TEXTBOX 70 194 478 128
PAUSE 1 0 0 0 0 0 0 0
GROWBOX 70 128 478 70
PAUSE 0 0 0 0 0 0 0 0
GROWBOX 70 70 478 12
PAUSE 0 0 0 0 0 0 0 0
SCREEN 1 2 13
ISAVE ts0102.gif 61 418 0 0 0 0 0 0
TEXTBOX 70 194 478 128
PAUSE 0 0 0 0 0 0 0 0
TEXTBOX 70 121 478 55
PAUSE 0 0 0 0 0 0 0 0
NOTEBOX 120 300 459
PAUSE 0 0 0 0 0 0 0 0
SCREEN 1 3 13
ISAVE ts0103.gif 61 418 0 0 0 0 0 0
backdrop ts_run.bmp
footnote 1
TEXTBOX 70 194 478 145
PAUSE 0 0 0 0 0 0 0 0
ISAVE ts0103b.gif 157 388 0 0 0 0 0 0
TEXTBOX 70 138 478 72
PAUSE 0 0 0 0 0 0 0 0
ISAVE ts0103c.gif 181 288 0 0 0 0 0 0
GROWBOX 70 72 478 14
PAUSE 0 0 0 0 0 0 0 0
RCALL ts01ques q0103
PAUSE 0 0 0 0 0 0 0 0
SCREEN 1 4 13
ISAVE ts0104.gif 61 418 0 0 0 0 0 0
footnote 2
TEXTBOX 70 194 478 128
PAUSE 0 0 0 0 0 0 0 0
RCALL ts01ques q0104
WINOPEN 0 0 279 395 437 257
ISAVE ts0104b.gif 279 395 0 0 0 0 0 0
GROWBOX 70 128 478 70
PAUSE 0 0 0 0 0 0 0 0
WINCLOS 1
OKBOX 120 300 459
PAUSE 0 0 0 0 0 0 0 0
SCREEN 1 5 13
* Topic B: the menu bar and the toolbar.
ISAVE ts0105.gif 61 418 0 0 0 0 0 0
footnote 3
TEXTBOX 70 194 478 128
PAUSE 0 0 0 0 0 0 0 0
TEXTBOX 70 121 478 55
PAUSE 0 0 0 0 0 0 0 0
ISAVE ts0105b.gif 187 380 0 0 0 0 0 0
NOTEBOX 120 300 459
PAUSE 0 0 0 0 0 0 0 0
SCREEN 1 6 13
* Topic C: the toolbox; the first text is taken away again.
ISAVE ts0106.gif 61 418 0 0 0 0 0 0
footnote 4
SHOWTEXT text1
TEXTBOX 70 194 478 128
PAUSE 0 0 0 0 0 0 0 0
ISAVE ts0106b.gif 99 318 0 0 0 0 0 0
WIPEFF.EXE text1 0 0 0
TEXTBOX 70 194 478 128
PAUSE 0 0 0 0 0 0 0 0
RCALL ts01ques q0106
TEXTBOX 70 121 478 72
PAUSE 0 0 0 0 0 0 0 0
SCREEN 1 7 13
* Topic D: the form window.
ISAVE ts0107.gif 61 418 0 0 0 0 0 0
footnote 0
TEXTBOX 70 194 478 128
PAUSE 0 0 0 0 0 0 0 0
TEXTBOX 70 121 478 55
PAUSE 0 0 0 0 0 0 0 0
SCREEN 1 8 13
* Topic E: the property list, the project window and the code window.
ISAVE ts0108.gif 61 418 0 0 0 0 0 0
footnote 5
TEXTBOX 70 194 478 145
PAUSE 0 0 0 0 0 0 0 0
GROWBOX 70 145 478 87
PAUSE 0 0 0 0 0 0 0 0
GROWBOX 70 87 478 46
PAUSE 0 0 0 0 0 0 0 0
RCALL ts01ques q0108
PAUSE 0 0 0 0 0 0 0 0
SCREEN 1 9 13
ISAVE ts0109.gif 61 418 0 0 0 0 0 0
TEXTBOX 70 194 478 128
PAUSE 0 0 0 0 0 0 0 0
TEXTBOX 70 121 478 55
PAUSE 0 0 0 0 0 0 0 0
OKBOX 120 300 459
PAUSE 0 0 0 0 0 0 0 0
SCREEN 1 10 13
ISAVE ts0110.gif 61 418 0 0 0 0 0 0
footnote 6
TEXTBOX 70 194 478 128
PAUSE 0 0 0 0 0 0 0 0
ISAVE ts0110b.gif 203 331 0 0 0 0 0 0
GROWBOX 70 128 478 70
PAUSE 0 0 0 0 0 0 0 0
TEXTBOX 70 63 478 14
PAUSE 0 0 0 0 0 0 0 0
SCREEN 1 11 13
ISAVE ts0111.gif 61 418 0 0 0 0 0 0
footnote 0
TEXTBOX 70 194 478 128
PAUSE 0 0 0 0 0 0 0 0
TEXTBOX 70 121 478 72
PAUSE 0 0 0 0 0 0 0 0
TEXTBOX 70 65 478 16
PAUSE 0 0 0 0 0 0 0 0
RCALL ts01ques q0111
PAUSE 0 0 0 0 0 0 0 0
SIMSCRN 1 12 13
* Trying the Studio: a window minimised and restored through its control menu.
TEXTBOX 0 82 500 50
PAUSE 0 0 0 0 0 0 0 0
task 1 minimise 440 40 190
task 2 restore 440 40 190
PAUSE 0 0 0 0 0 0 0 0
SIMSCRN 1 13 13
* Trying the Studio: the form selected, its caption typed and the program run.
TEXTBOX 0 82 500 50
PAUSE 0 0 0 0 0 0 0 0
task 3 selectform 30 232 270
task 4 caption 30 232 270
task 5 typecaption 30 232 270
task 6 run 30 232 270
PAUSE 0 0 0 0 0 0 0 0
