# Esc and P are ignored during the intro; once the board runs, P opens the pause over the
# level and Esc the quit question.
seed 4
start-level 2 0
frames 30
key Esc
frames 1
key P
frames 1
expect state gsLevel
frames 80
expect-board pieces == 64
key P
frames 1
expect state gsPause
resume-level
key Esc
frames 1
expect state gsExitToMenu
