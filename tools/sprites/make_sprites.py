#!/usr/bin/env python3
"""Writes every UI sprite of the game: the SVG source of each (tools/sprites/svg/, committed),
its PNG under assets/Sprite/ at the size the screens use (720x1280 reference pixels, one
sprite pixel per UI unit), the border file beside each 9-slice frame ("<name>.border.json",
read by the engine's Sprite::Load), a contact sheet per folder (docs/sprites/) and the
catalogue in docs/sprites.md.

The only tool it needs is rsvg-convert (Debian package librsvg2-bin), for this generator
alone: the build uses the committed PNG files. Python 3 standard library otherwise.

Run (from the repository root):
    python3 tools/sprites/make_sprites.py            every folder
    python3 tools/sprites/make_sprites.py UI/Hud     only the folders named
    python3 tools/sprites/make_sprites.py --check    writes nothing; fails when a table row has no
                                                     drawing or a committed file is not what the
                                                     scripts make (run the generator, then commit)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kit  # noqa: E402
import sheet_flags  # noqa: E402
import sheet_icons  # noqa: E402
import sheet_portraits  # noqa: E402
import sheet_screens  # noqa: E402
import sheet_startup  # noqa: E402
import sheet_ui  # noqa: E402

# The folders, in catalogue order, with what they hold.
FOLDERS = {
    "UI/Frame": (0, "Panels, ribbons, buttons and the popup backdrop: the frame every screen shares."),
    "UI/Common": (1, "Marks used across screens: stars in three sizes, lock, check, clock, disabled, ad."),
    "UI/Hud": (2, "The run's HUD: pause, plates, multiplier, item slots and gauges, head start, tap hint, countdown, start banner."),
    "UI/Glyph": (2.5, "White marks with the house outline for round buttons and plates, tinted by the screens."),
    "UI/Continue": (3, "The continue offer's key button and its clock ring."),
    "UI/Result": (4, "Pieces of the result screen."),
    "ItemIcon": (10, "One icon per row of the item table, named by the item's id name (loaded through the resource manager's GetIcon)."),
    "StoreProductIcon": (11, "The store's asset packs by product id, and the free-coin offers by their ItemIconID."),
    "EventProductIcon": (12, "The event packages by product id."),
    "VehicleSkill": (13, "The vehicle skills by VehicleSkillType name."),
    "VehicleSkill/Mini": (14, "The vehicle skills, small, for the option slots."),
    "CharacterPortrait": (20, "The cats by character id, and each costume as \"<character>_<costume>\"."),
    "ToyPortrait": (21, "The companion toys by character id."),
    "WingPortrait": (22, "The wings (vehicles) by vehicle id."),
    "UI/Lobby": (5, "The lobby: background, counters, stage tiles, challenge entry, guide pictures, mission and daily-word pieces, menu and tab icons."),
    "UI/Store": (6, "The store: price tag, sale sash, upgrade gauge, marks and tab icons."),
    "UI/Popup": (7, "Popups: the top banner, the curtain call, the spotlight and confetti."),
    "UI/Award": (8, "The achievement tiers by index: 0 bronze, 1 silver, 2 gold."),
    "UI/Setting": (9, "The settings rows' icons."),
    "Flag": (23, "The country list's flags by country code (the country table's Code column)."),
    "UI/Startup": (30, "The start-up screens: logos, loading screen, warning and permission marks, terms, and the cross-promotion panel."),
}

MAKERS = [sheet_ui.make_all, sheet_icons.make_all, sheet_portraits.make_all, sheet_startup.make_all, sheet_screens.make_all, sheet_flags.make_all]


def main(argv):
    check_only = "--check" in argv
    wanted = [a for a in argv if not a.startswith("--")]
    for make in MAKERS:
        make()
    sprites = [s for s in kit.REGISTRY if not wanted or s.folder in wanted or any(s.folder.startswith(w + "/") for w in wanted)]
    if check_only:
        stale = kit.check(sprites)
        for line in stale:
            print(line)
        return 1 if stale else 0
    kit.build(sprites)
    folders = sorted({s.folder for s in sprites})
    for f in kit.stale_files(kit.REGISTRY, folders):
        print("removing %s: no sprite makes it any more" % os.path.relpath(f, kit.ROOT))
        os.remove(f)
    for folder in folders:
        kit.contact_sheet(folder, [s for s in kit.REGISTRY if s.folder == folder],
                          os.path.join(kit.SHEET_DIR, folder.replace("/", "_") + ".png"))
    doc = os.path.join(kit.DOCS_DIR, "sprites.md")
    if os.path.exists(doc):
        kit.replace_between(doc, "<!-- catalogue: written by tools/sprites/make_sprites.py -->", "<!-- end of catalogue -->",
                            kit.catalogue(kit.REGISTRY, FOLDERS))
    print("%d sprites in %d folders" % (len(sprites), len(folders)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
