# Sourced: shown_windows TITLE lists the windows shown on the X screen whose
# title is exactly TITLE, one id a line. A program's application window bears
# the program's title too, and Wine may show it as a 1 x 1 window that stands
# for no window the user sees: it is left out by its size.
shown_windows() {
  local id WIDTH HEIGHT X Y SCREEN WINDOW
  for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
    WIDTH=0 HEIGHT=0
    eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)"
    [ "$WIDTH" -gt 1 ] && [ "$HEIGHT" -gt 1 ] && echo "$id"
  done
  return 0
}
