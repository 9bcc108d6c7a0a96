# Help pages: page 1 on entry, twelve clicks on next reach page 13 and a thirteenth only
# clicks; previous on page 1 only clicks; Esc returns to the menu, and the next visit starts
# again on page 1.
seed 4
profile-defaults Tester
wait-state gsMainMenu 600
click-control b_mainmenu_help
frames 2
expect state gsHelp
expect-menu HelpPage == 1
expect-menu HelpPageShown == 1
expect-menu sprites.Help == 1
shot menus-help-page1.png
sounds-reset
click-control b_help_previous
frames 1
expect-menu HelpPage == 1
expect-menu sounds.check == 1
click-control b_help_next
click-control b_help_next
click-control b_help_next
click-control b_help_next
click-control b_help_next
click-control b_help_next
frames 1
expect-menu HelpPage == 7
expect-menu HelpPageShown == 7
shot menus-help-page7.png
click-control b_help_next
click-control b_help_next
click-control b_help_next
click-control b_help_next
click-control b_help_next
click-control b_help_next
expect-menu HelpPage == 13
click-control b_help_next
frames 1
expect-menu HelpPage == 13
expect-menu HelpPageShown == 13
expect-menu sounds.check == 14
expect-menu control.b_help_next.Enabled == 1
shot menus-help-page13.png
click-control b_help_previous
frames 1
expect-menu HelpPage == 12
expect-menu HelpPageShown == 12
key Esc
frames 1
expect state gsMainMenu
expect-menu sounds.check == 16
expect-menu control.scr_help.Visible == 0
frames 1
expect-menu sprites.Help == 0
click-control b_mainmenu_help
frames 1
expect-menu HelpPage == 1
expect-menu HelpPageShown == 1
expect-menu sprites.Help == 1
