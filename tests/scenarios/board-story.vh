# The story panel before level 5: it slides in from the right and stands at 222 from its
# 55th frame, shows page 1 beside the cave picture, then page 2 at the normal left with
# four lines; after the scene every label is empty again and the panel hidden.
seed 2
start-level 5 0
expect state gsSpeech
expect-board control.scr_SpeechPanel.Left == 800
expect-board control.scr_SpeechPanel.Visible == 1
frames 54
expect-board control.scr_SpeechPanel.Left > 222
expect-board control.Speech_Label1.TextLength == 0
frames 1
expect-board control.scr_SpeechPanel.Left == 222
expect-board control.Speech_Label1.Left == 290
expect-board control.Speech_Label9.TextLength > 0
expect-text b_SpeechPanel_Next Next
shot board-story-level5-page1.png
key Enter
# The key is read in the next frame and the new page put up in the one after it.
frames 2
expect-text b_SpeechPanel_Next Play
expect-board control.Speech_Label1.Left < 290
expect-board control.Speech_Label4.TextLength > 0
expect-board control.Speech_Label5.TextLength == 0
expect-board control.Speech_Label9.TextLength == 0
shot board-story-level5-page2.png
key Esc
frames 1
expect state gsLevel
expect-board control.scr_SpeechPanel.Visible == 0
expect-board control.scr_SpeechPanel.Left == 800
expect-board control.Speech_Label1.TextLength == 0
expect-text Speech_Label8
