# The exit screen from a configuration: a 3-second countdown, link buttons that open their
# files, the exit button shown disabled and every close refused until the countdown has run
# out; then the exit button ends the game.
seed 1
profile-defaults Tester
exit-fixture 3
wait-state gsMainMenu
close
expect state gsExitGame
click-control b_exit_yes
expect state gsExitScreen
expect-countdown 3
expect-exit-button disabled
# A click in the first frames is held back (the dump shows nothing opened); the disabled exit
# button shows no hover picture.
click 610 452
dump exit-early-click.json
frames 1
shot exit-countdown-3.png
# Hovering the first link button shows its hover picture.
mouse 190 452
frames 2
shot exit-countdown-hover.png
# Closing is refused while the countdown runs: the close box, Esc and the exit button.
close
key Esc
click 610 452
frames 1
expect state gsExitScreen
# A link button opens its file.
click 400 452
# Midway through each second of the clock (it started when the screen was entered).
frames 40
expect-countdown 3
frames 100
expect-countdown 2
frames 100
expect-countdown 1
expect-exit-button disabled
close
expect state gsExitScreen
frames 100
expect-countdown 0
expect-exit-button enabled
frames 100
expect-countdown 0
mouse 610 452
frames 1
shot exit-countdown-0.png
dump exit-countdown-0.json
click 610 452
expect closed
