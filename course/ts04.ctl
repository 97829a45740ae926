* Tessaline, unit 4: Saving and Opening Projects
* 2 conceptual screens and 2 simulation screens; the aims and the summary are pages of their own.
SCREEN 4 1 4
ISAVE ts0109.gif 61 418 0 0 0 0 0 0
TEXTBOX 70 194 478 128
PAUSE 0 0 0 0 0 0 0 0
TEXTBOX 70 121 478 55
PAUSE 0 0 0 0 0 0 0 0
SIMSCRN 4 2 4
TEXTBOX 0 82 500 50
PAUSE 0 0 0 0 0 0 0 0
task 1 4.01 472 60 160
task 2 4.02 472 60 160
PAUSE 0 0 0 0 0 0 0 0
SCREEN 4 3 4
ISAVE ts0109.gif 61 418 0 0 0 0 0 0
TEXTBOX 70 194 478 128
PAUSE 0 0 0 0 0 0 0 0
TEXTBOX 70 121 478 55
PAUSE 0 0 0 0 0 0 0 0
SIMSCRN 4 4 4
TEXTBOX 0 82 500 50
PAUSE 0 0 0 0 0 0 0 0
task 3 4.03 472 60 160
task 4 4.04 472 60 160
PAUSE 0 0 0 0 0 0 0 0
