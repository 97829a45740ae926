* First Steps, unit 1: Meeting the Player
SCREEN 1 1 3
* A picture at the top of the picture area, a box under it, and a box that grows.
ISAVE fs0101.gif 61 418 0 0 0 0 0 0
TEXTBOX 70 270 478 200
PAUSE 0 0 0 0 0 0 0 0
GROWBOX 70 200 478 140
PAUSE 0 0 0 0 0 0 0 0
SCREEN 1 2 3
* A footnote for the Footnote button, a box and a note that waits for OK.
footnote 1
TEXTBOX 70 380 478 300
PAUSE 0 0 0 0 0 0 0 0
NOTEBOX 120 250 459
PAUSE 0 0 0 0 0 0 0 0
SCREEN 1 3 3
* A box, then a question in a window of its own.
TEXTBOX 70 380 478 300
PAUSE 0 0 0 0 0 0 0 0
RCALL fs01ques q0101
PAUSE 0 0 0 0 0 0 0 0
