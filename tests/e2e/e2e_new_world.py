"""A new player creates a world from the title screen and plays: the world
appears, and closing the window ends the game cleanly. The seed typed and the
sliders and switches moved on the create-world screen are the world's, and
so are the grass radius and fade of the low detail the game was started at
(DM_GRAPHICS_PRESET, as the harness starts every game)."""
import glob
import os

from dmharness import Session, check, run_case, world_settings


def case():
    with Session() as s:
        game = s.start_game()
        win = game.wait_window()
        # In play the hotbar is up and the world fills the view above it.
        game.new_world(win, what="the world in play", seed=-4242,
                       terrain={"Biome Size": 0.0, "Water Level": 1.0},
                       structures={"Pirate Ship": 0.0, "Desert Pyramid": 1.0},
                       switches={"Dungeons & Ruins": False}).save(s.artifacts + "/in_play.ppm")
        check(game.running(), "the game stopped")
        game.close_and_check_exit(win)

        saves = glob.glob(os.path.join(game.workdir, "saves", "*.vxl"))
        check(len(saves) == 1, "saves: %r" % saves)
        got = world_settings(saves[0])
        want = {"seed": -4242, "biomeSize": 0.0, "waterLevel": 140, "pirateShipRarity": 140,
                "pyramidRarity": 1200, "dungeonsAndRuins": False, "starterStructures": True,
                "grassRadius": 20.0, "grassFade": 15.0}
        wrong = {k: (got[k], v) for k, v in want.items() if got[k] != v}
        check(not wrong, "saved settings differ (saved, set): %r" % wrong)


run_case(case)
