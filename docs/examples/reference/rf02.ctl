* Reference course, unit 2: a question of every kind, each in a main event of its own.
SCREEN 2 1 2
TEXTBOX 70 400 478 330
PAUSE 0 0 0 0 0 0 0 0
RCALL rf02ques q0201
PAUSE 0 0 0 0 0 0 0 0
RCALL rf02ques q0202
PAUSE 0 0 0 0 0 0 0 0
RCALL rf02ques q0203
PAUSE 0 0 0 0 0 0 0 0
RCALL rf02ques q0204
PAUSE 0 0 0 0 0 0 0 0
SCREEN 2 2 2
TEXTBOX 70 400 478 330
PAUSE 0 0 0 0 0 0 0 0
RCALL rf02ques q0205
PAUSE 0 0 0 0 0 0 0 0
RCALL rf02ques q0206
PAUSE 0 0 0 0 0 0 0 0
RCALL rf02ques q0207
PAUSE 0 0 0 0 0 0 0 0
