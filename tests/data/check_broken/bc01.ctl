* unit 1
SCREEN 1 1 3
ISAVE nopic.pcx 10 400 0 0 0 0 0 0
backdrop nodrop.bmp
TEXTBOX 10 300 200 250
footnote 2
sound nosound.wav
RCALL noquest q1
RCALL bcq q9
PAUSE 0 0 0 0 0 0 0 0
SCREEN 1 2 4
TEXTBOX 10 300 200 250
PAUSE 0 0 0 0 0 0 0 0
SCREEN 1 3 3
TEXTBOX 10 300 200 250
