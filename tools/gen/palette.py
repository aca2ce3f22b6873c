"""The one palette of the game: every model, icon and UI sprite generator takes its colours from here,
so the run's toy town and the screens over it share one look.

Colours are "#RRGGBB" strings; generators that need numbers convert them themselves.
"""

# The town and its objects.
ASPHALT = "#5D6474"
ASPHALT2 = "#646B7C"
LINE = "#FFFFFF"
KERB_A, KERB_B = "#E84A4A", "#FFFFFF"
GRASS = "#7BC95F"
GOLD = "#FFC629"
GOLD_DARK = "#E0A800"
RED = "#E84A4A"
ORANGE = "#FF8C2B"
YELLOW = "#FFD93B"
GREEN = "#4CBF5A"
BLUE = "#3C8DE0"
SKY = "#8FD3FF"
PURPLE = "#9A5AE0"
PINK = "#FF8FB8"
WHITE = "#FFFFFF"
DARK = "#3A3F4B"
INK = "#2B2F38"
BROWN = "#A8693A"
WOOD = "#D9A066"
SILVER = "#CFD6E0"
WINDOW = "#BFEAFF"
CREAM = "#FFF6E5"
PEACH = "#FFE2C2"
BUTTER = "#FFF1B5"
ICE = "#CDEBFF"

WALLS = ["#FFD6E0", "#FFF1B5", "#CDEBFF", "#C8F2C2", "#FFD9B3", "#E8D7FF"]
ROOFS = ["#E4572E", "#3A7CA5", "#7B4B94", "#2E8B57", "#F2A541", "#D7263D"]

# The screens: panels, buttons and text (see docs/ui.md for where each is used).
UI_PANEL = CREAM            # panel fill
UI_PANEL_INNER = "#FFEBC8"  # a row or well inside a panel
UI_OUTLINE = INK            # the dark outline around panels, buttons and HUD numbers
UI_MAIN = GOLD              # the main action button
UI_MAIN_SHADE = GOLD_DARK
UI_SECOND = BLUE            # a second kind of button
UI_SECOND_SHADE = "#2A6CB0"
UI_WARN = RED               # a warning or a destructive action
UI_WARN_SHADE = "#B83232"
UI_DISABLED = "#B9BFCA"
UI_DISABLED_SHADE = "#8C93A1"
UI_TEXT = INK               # body text on a panel
UI_TEXT_LIGHT = WHITE       # text on a button or over the scene
UI_BACKDROP = (0, 0, 0, 0.6)  # the dimmed backdrop behind popups (RGBA, alpha 0..1)
UI_CORNER_RADIUS = 24       # one corner radius, in reference pixels (720x1280)
UI_OUTLINE_WIDTH = 4

# Added with the sprite generator (tools/sprites): the house look of every UI sprite.
UI_LIP = 8                   # the darker band under every raised piece (buttons, panels): the one shadow style
UI_PRESSED_DROP = 6          # how far a pressed button's face moves down into its lip
UI_PANEL_SHADE = "#E8CFA4"   # a panel's lip
UI_WELL_SHADE = "#EFD5AA"    # the inner shadow at the top of a well inside a panel
UI_HUD_PLATE = (0x2B, 0x2F, 0x38, 0.55)  # the dark see-through plate behind HUD numbers (RGBA, alpha 0..1)
UI_ON = GREEN                # switches on, check marks, gauges running
UI_ON_SHADE = "#37964A"
KEY = "#2FC4CF"              # the keys, the premium currency: a colour no other pickup has
KEY_SHADE = "#1E93A3"
# Flags of the country list: the few colours flags need that the town has no name for.
FLAG_NAVY = "#23408E"
FLAG_DARK_GREEN = "#1E8A4C"
FLAG_CARMINE = "#A0303E"
FLAG_COPPER = "#D57A33"
# More of the screens' shades, and the models' own colours that sprites draw too.
UI_WELL_DARK = "#474D5C"     # the dark well of gauges and bars
UI_WHITE_SHADE = "#EEF1F6"   # the shaded band of a white plate
UI_ROW_SHADE = "#D9DEE7"     # the lip of a white list row
UI_SLOT_OFF = "#C9CED8"      # a gauge segment not reached
UI_STAR_OFF = "#D6C8AE"      # a star not earned yet, and its lit and shaded arms
UI_STAR_OFF_LIGHT = "#E3D8C4"
UI_STAR_OFF_DARK = "#C7B697"
UI_TAB_OFF = "#D9C3A0"       # a tab that is not selected, and its lip
UI_TAB_OFF_SHADE = "#BFA784"
BRONZE = "#D88A4A"
LIGHT_BEAM = "#FFF6C2"       # a spotlight's beam
CARDBOARD = "#C89B63"        # the cat box (models and icons)
CARDBOARD_TAPE = "#E0C28F"
SACK = "#B5793B"             # the gold pocket's sack
DOUBLE_SCORE = "#FF6B6B"     # the double-score pickup's rim
TREE = "#2E9E4F"
PAVEMENT = "#F2C59B"
HAT_FELT = "#C8A165"         # the explorer costume's hat and its band
HAT_BAND = "#7A4A2A"
