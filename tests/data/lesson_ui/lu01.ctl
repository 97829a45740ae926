* Lesson window fixture. Screen 1 grows a chain of marked text and shows a note; screen 2
* pastes, erases, saves and restores a window and removes a box; screen 3 has a footnote.
SCREEN 1 1 3
ISAVE lu0101.gif 61 418 0 0 0 0 0 0
TEXTBOX 70 194 478 150
PAUSE 0 0 0 0 0 0 0 0
GROWBOX 70 150 478 100
PAUSE 0 0 0 0 0 0 0 0
NOTEBOX 120 300 459
PAUSE 0 0 0 0 0 0 0 0
SCREEN 1 2 3
ISAVE lu0101.gif 61 418 0 0 0 0 0 0
ISAVE lu0102.gif 81 408 0 0 0 0 0 0
ERASE 161 398 20 10 12
PAUSE 0 0 0 0 0 0 0 0
WINOPEN 0 0 261 408 300 380
ISAVE lu0103.gif 261 408 0 0 0 0 0 0
PAUSE 0 0 0 0 0 0 0 0
WINCLOS 1
SHOWTEXT text 1
TEXTBOX 70 194 478 150
PAUSE 0 0 0 0 0 0 0 0
WIPEFF.EXE text1 0 0 0
PAUSE 0 0 0 0 0 0 0 0
SCREEN 1 3 3
footnote 1
TEXTBOX 70 194 478 150
PAUSE 0 0 0 0 0 0 0 0
