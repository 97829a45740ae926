SCREEN 2 1 2
NOTEBOX 10 300 200
task 1 second 0 0 0
task 2 1 0 0 0
task 0 zero 0 0 0
task 3 second 0 0 0
PAUSE 0 0 0 0 0 0 0 0
