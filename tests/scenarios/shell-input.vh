# Window and input events on the logo screen: a close request and minimising are ignored,
# and every input command reaches the game without error.
seed 7
mouse 100 120
frames 2
close
expect state gsLogo
minimize
frames 1
expect state gsLogo
key Esc
key 13
type hello
paste clip text
click 50 60 right
down 10 10
frames 3
up 10 10 middle
wait-state gsLogo 0
measure begin
frames 100
measure end
