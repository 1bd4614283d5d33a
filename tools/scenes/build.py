#!/usr/bin/env python3
"""Writes the screens around the levels: the main menu, the level select
screen, the about and end screens, and the level canvas template that every
level scene includes. Run from anywhere: python3 tools/scenes/build.py

Texts come in an English and a Korean variant. LoadScence switches the pairs
it knows for the scene it starts in; where a screen has more texts than that,
a second LoadScence on an object of its own switches two more pairs (its
other fields stay unset and its operations are never bound).
"""

from settingsscreen import settings_panel
from uikit import (CLICK, FOCUS_SOUND, INK, NAVY, WHITE, button, dim, image, languages, menu_focus, obj, pair, panel,
                   ringed, small_button, text, write)

import scenefile  # on the path through uikit

SKY = [150, 210, 245]
PARALLAX = ["scenery/sky", "scenery/hills_far", "scenery/hills_near"]


def settings(music="music_menu"):
    return {"camera": "Main Camera", "viewHeight": 11.25, "background": SKY, "parallax": PARALLAX, "music": music}


def ground(origin_x=-10.5, cells=22):
    """Two drawn rows of land along the bottom of the view; nothing collides with them."""
    return {"name": "land", "origin": [origin_x, -5], "tileSize": 1, "sortingOrder": 0,
            "rows": ["T" * cells, "F" * cells],
            "legend": {"T": {"sprite": "tiles/ground_top"}, "F": {"sprite": "tiles/ground_fill"}}}


def sprite(name, image_name, x, y, order=-5, **extra):
    d = {"name": name, "position": [x, y], "sprite": {"image": image_name, "order": order}}
    d.update(extra)
    return scenefile.note(d, skip=1)


def sound(name, clip):
    """Plays its clip once each time it is switched on: with its panel, or as its screen starts."""
    return obj(name, audio={"clip": clip, "playOnAwake": True, "loop": False})


def call(target, component, op):
    return f"{target}.{component}.{op}"


def cue(name, component, clip, **fields):
    """A sound its component plays on a happening of the screen (a press that
    leaves the screen as it was, lives coming back, a level opening)."""
    return obj(name, audio={"volume": 1}, components={component: {"clip": clip, **fields}})


def nav(op):
    return call("Canvas", "LoadScence", op)


def label_over(name, value, geometry, font=32, color=WHITE, dx=0, width=None):
    """A label laid over a button of the given (anchor, offset, size)."""
    anchor, (ox, oy), (w, h) = geometry
    return text(name, value, anchor, (ox + dx, oy), (width or w, h), font, color)


# ---------------------------------------------------------------------------
# Main menu

def menu():
    g_play = ("top", (0, 222), (360, 104))
    g_levels = ("top", (-160, 352), (290, 88))
    g_about = ("top", (160, 352), (290, 88))
    flag = (96, 64)

    def flag_button(name, art, x):
        return ringed(obj(name, ui={"anchor": "top-right", "offset": [x, 20], "size": list(flag)}, image=art,
                          button={"onClick": [nav("LanguageKorea" if name == "btnKorean" else "LanguageUK"), CLICK]}))

    def flag_mark(name, x):
        # A gold frame behind the flag of the language in use.
        return image(name, "ui/panel", "top-right", (x + 8, 12), (flag[0] + 16, flag[1] + 16), color=[255, 200, 50])

    english = [label_over("lblPlay", "Play", g_play, 44), label_over("lblLevels", "Levels", g_levels),
               label_over("lblAbout", "About us", g_about),
               text("lblTagline", "Every step could be a trap.", "top", (0, 470), (900, 44), 30, NAVY)]
    korean = [label_over("lblPlay", "시작하기", g_play, 44), label_over("lblLevels", "레벨 선택", g_levels),
              label_over("lblAbout", "만든 사람들", g_about),
              text("lblTagline", "한 걸음 한 걸음이 함정일지도 몰라요.", "top", (0, 470), (900, 44), 30, NAVY)]

    focus, focus_enter = menu_focus([["btnQuit", "btnSettings", "btnKorean", "btnEnglish", "btnMute"],
                                     ["btnPlay"], ["btnLevelSelect", "btnAbout"]], ["btnPlay"])
    canvas = obj("Canvas", layer="UI", audio=FOCUS_SOUND, children=[
        image("Title", "ui/title", "top", (0, 30), (640, 160)),
        ringed(button("btnPlay", [nav("LevelSelect")], *g_play, hotkey="Enter")),
        ringed(button("btnLevelSelect", [nav("LevelSelect")], *g_levels)),
        ringed(button("btnAbout", [nav("AboutUs")], *g_about)),
        ringed(small_button("btnQuit", [nav("ExitGame")], "ui/icon_close", "top-left", (20, 16), 72)),
        ringed(small_button("btnSettings", [call("Canvas", "SettingsLink", "Open")], "ui/icon_settings", "top-left",
                            (108, 16), 72)),
        ringed(small_button("btnMute", [call("Canvas", "MuteAudio", "MuteAudio1"), CLICK], "ui/icon_sound_on",
                            "top-right", (-20, 16), 72, icon_name="MuteIcon")),
        *pair(flag_mark("UKMark", -112), flag_mark("KoreaMark", -224)),
        flag_button("btnEnglish", "ui/flag_en", -112),
        flag_button("btnKorean", "ui/flag_ko", -224),
        *languages("Menu", english, korean),
        focus_enter,
    ], components={
        "LoadScence": {"korea": "MenuKorea", "uk": "MenuUK", "koreaImage": "KoreaMark", "ukImage": "UKMark"},
        "MuteAudio": {"audioMute": "MuteIcon", "mute1": "ui/icon_sound_on", "mute2": "ui/icon_sound_off"},
        "SettingsLink": {},
        "MenuFocus": focus,
    })

    # The rolling decoration: a spiked ball rolls in from the right, bounces
    # off the crates at the left and rolls back until it meets the stop zone
    # a second time. It rolls without slipping: degrees per frame = speed /
    # radius in radians.
    speed, radius = -0.06, 0.5
    roll = round(speed / radius * 57.29578, 3)
    world = [
        {"name": "Main Camera", "position": [0, 0, -10],
         "children": [{"name": "SkySpawner", "position": [0, 1.2],
                       "components": {"EffectCloud": {"cloud1": "Cloud1", "cloud2": "Cloud2", "bird": "Bird"}}}]},
        sprite("Tree", "scenery/tree", 8.6, -3.0, -6),
        sprite("Bush", "scenery/bush", -4.6, -4.0, -6),
        sprite("Crate1", "tiles/box", -8, -4, 2),
        sprite("Crate2", "tiles/box", -8, -3, 2),
        {"name": "Hero", "position": [-8, -2], "sprite": {"image": "player/idle_0", "order": 3},
         "animator": {"data": "player"}},
        {"name": "CrateWall", "tag": "wall", "position": [-8, -3.5], "colliders": [{"box": [1, 2], "friction": 0}]},
        {"name": "RollStop", "tag": "wall", "position": [5.45, -4],
         "colliders": [{"box": [1, 1], "trigger": True}]},
        {"name": "RollingBall", "position": [13, -4],
         "sprite": {"image": "hazards/spikeball", "order": 5},
         "body": {"type": "dynamic", "gravityScale": 0, "canSleep": False, "mass": 1},
         "colliders": [{"circle": 0.45, "friction": 0, "bounciness": 0}],
         "components": {"controlMenu": {"angle": roll, "speed": speed}}},
    ]
    services = [
        cue("ClickSound", "SoundCue", "click", onPressedArrival=True),
        cue("ButtonSound", "SoundCue", "click"),
        obj("Banner", components={"MyBannerAdsScript": {"isHome": True}}),
        # The first menu's manager lives for the whole run; the copies made
        # by later visits remove themselves, so it sits on an object of its own.
        obj("AdManager", components={"AdManager": {}}),
    ]
    write("scenes", "Menu", {"settings": settings(), "tiles": [ground()], "objects": world + [canvas] + services},
          """The main menu: play, level select, about, quit, the sound and language
switches, a rolling spiked ball, the banner and the advert manager.""")


# ---------------------------------------------------------------------------
# Level select

GRID_X0, GRID_DX, GRID_Y0, GRID_DY, CELL = 96, 156, 204, 182, 124


def cell_at(index):
    col, row = index % 5, index // 5
    return GRID_X0 + col * GRID_DX, GRID_Y0 + row * GRID_DY


def level_button(name, call_op, number, x, y):
    return ringed(button(name, [nav(call_op)], "top-left", (x, y), (CELL, CELL), "ui/level_button",
                         "ui/level_button_pressed",
                         children=[text("lbl" + name[3:], str(number), "center", (0, -4), (CELL, CELL), 58)]))


def star_images(level, x, y):
    return [image(f"lv{level}{n}", f"items/stars_{n}", "top-left", (x - 7, y + 130), (138, 46), active=False)
            for n in (1, 2, 3)]


def lock(name, x, y):
    return image(name, "ui/lock", "top-left", (x, y), (CELL, CELL))


BOSS_X, BOSS_Y = 890, 196
BOSS_READY = "ui/button_small"  # the boss lock's picture once it can be opened


def boss_area(page, unlock_call, come_op, boss_op, star_text):
    """A page's part of the boss card: its star total and, under the lock
    cover, the buttons of the approach and of the fight."""
    suffix = "" if page == 1 else "2"
    bx, by = BOSS_X + 70, BOSS_Y + 232
    # The second chapter's two scored levels can never make thirty stars: its
    # boss is reached through the exit of level 3, and the card says so in
    # place of a total that would only mislead (the total is still kept).
    road = [] if page == 1 else languages("BossRoad", [
        text("lblBossRoad", "Past level 3", "top-left", (BOSS_X + 20, BOSS_Y + 174), (250, 54), 30, INK)], [
        text("lblBossRoad", "3레벨을 지나면", "top-left", (BOSS_X + 20, BOSS_Y + 174), (250, 54), 30, INK)])
    return [
        image("StarIcon" + suffix, "items/star_on", "top-left", (BOSS_X + 46, BOSS_Y + 178), (46, 46),
              active=page == 1),
        text(star_text, "0/30", "top-left", (BOSS_X + 100, BOSS_Y + 174), (150, 54), 38, INK, align="left",
             active=page == 1),
        *road,
        # Inside the lock cover's rounded corners, so nothing peeks out.
        ringed(button("btnComeBoss" + suffix, [nav(come_op)], "top-left", (bx + 14, by + 10), (122, 58),
                      children=[image("ComeBossIcon" + suffix, "ui/icon_play", "center", size=(48, 48))]), 12),
        ringed(button("btnBoss" + suffix, [nav(boss_op)], "top-left", (bx + 14, by + 74), (122, 58),
                      children=[image("BossIcon" + suffix, "boss/boss_idle_0", "center", size=(60, 60))]), 12),
        # Opaque, unlike the level locks, so the two buttons do not show
        # through; at 30 stars it takes the button picture (BOSS_READY).
        ringed(obj("btnUnlockBoss" + suffix, ui={"anchor": "top-left", "offset": [bx, by], "size": [150, 142]},
                   image="ui/panel", button={"onClick": [unlock_call, CLICK]},
                   children=[image("BossLockIcon" + suffix, "ui/lock", "center", size=(100, 100))])),
    ]


def tab_frame(name, x):
    # Drawn behind the tab of the page on show.
    return image(name, "ui/panel", "top", (x, 102), (290, 84), color=[255, 200, 50])


def level_select():
    tabs = [("top", (-150, 110), (270, 68)), ("top", (150, 110), (270, 68))]

    part1 = []
    for n in range(1, 11):
        x, y = cell_at(n - 1)
        part1.append(level_button(f"btnLevel{n}", f"Level{n}", n, x, y))
        part1 += star_images(n, x, y)
        if n > 1:
            part1.append(lock(f"Unlocklv{n}", x, y))
    page1 = obj("Part1", children=[tab_frame("TabMark1", -150)] + part1 + boss_area(
        1, call("Chapter1", "UnlockLevel", "UnlockButtonBoss"), "ComeBoss", "Boss", "StarText1"))

    part2 = []
    for n in (1, 2):
        x, y = cell_at(n - 1)
        part2.append(level_button(f"btnPart2Level{n}", f"Level{n}Part2", n, x, y))
        part2 += star_images(n, x, y)
    part2.append(lock("Unlocklv2", *cell_at(1)))
    # The third level has no lock the page's component opens; it comes out
    # with the notice once the second level is finished.
    # The lock cover is see-through: a plain cell under it matches the
    # locked levels, whose buttons show through their covers.
    part2.append(image("Part2Cell3", "ui/level_button", "top-left", cell_at(2), (CELL, CELL)))
    part2.append(lock("Part2Lock3", *cell_at(2)))
    x3, y3 = cell_at(2)
    coming = obj("ComingSoon", active=False, children=[
        level_button("btnPart2Level3", "Level3Part2", 3, x3, y3),
        *languages("ComingSoon",
                   [text("lblComingSoon", "More levels are on the way!", "top-left", (96, 420), (748, 80), 36, NAVY)],
                   [text("lblComingSoon", "새로운 레벨이 곧 찾아와요!", "top-left", (96, 420), (748, 80), 36, NAVY)]),
    ])
    page2 = obj("Part2", active=False, children=[tab_frame("TabMark2", 150)] + part2 + [coming] + boss_area(
        2, call("Chapter2", "UnlockLevelPart2", "UnlockButtonBoss"), "ComeBoss2", "Boss2", "StarText2"))

    boss_card = panel("BossCard", (290, 382), anchor="top-left", offset=(BOSS_X, BOSS_Y), children=[
        image("BossPortrait", "boss/boss_idle_0", "top", (0, 64), (110, 110)),
        *languages("Boss", [text("lblBoss", "Boss", "top", (0, 22), (250, 44), 34, INK)],
                   [text("lblBoss", "보스", "top", (0, 22), (250, 44), 34, INK)]),
    ])

    # Wide enough for "100:00": a clock set back makes the wait pass an hour.
    lives = panel("LivesBar", (318, 72), anchor="top-right", offset=(-118, 18), children=[
        image("HeartIcon", "ui/icon_heart", "left", (12, 0), (48, 48)),
        text("LifeText", "0", "left", (66, 0), (56, 56), 36, INK, align="left"),
        image("ClockIcon", "ui/icon_clock", "left", (124, 0), (44, 44)),
        text("CountdownText", "59:59", "left", (174, 0), (138, 56), 32, INK, align="left"),
    ])

    g_ad = ("bottom", (-70, -28), (300, 88))
    warning = dim("WarningLife", anchor="bottom", size=(1280, 616), children=[
        sound("WarningSound", "click"),
        # Raised to stay clear of the leaderboard banner at the bottom.
        panel("WarningBox", (600, 360), offset=(0, -24), children=[
            image("RefillIcon", "ui/icon_clock", "top-left", (312, 178), (44, 44)),
            text("RefillTime", "59:59", "top-left", (364, 176), (150, 48), 32, INK, align="left"),
            ringed(button("btnWarningAd", [call("RewardedAds", "MyRewardedAdsScript", "ShowRewardedAd"),
                                           nav("ClosePnlWarningLife"), CLICK], *g_ad,
                          children=[image("WarningAdIcon", "ui/icon_ad", "left", (14, 0), (60, 60))])),
            ringed(small_button("btnCloseWarning", [nav("ClosePnlWarningLife"), CLICK], "ui/icon_close", "bottom",
                                (170, -28), 88, hotkey="Enter")),
            *languages("Warning", [
                text("lblWarningTitle", "No lives left!", "top", (0, 26), (540, 56), 42, INK),
                text("lblWarningBody", "Watch a short advert for more lives, or wait for the free refill.", "top",
                     (0, 86), (520, 80), 28, INK, wrap=True),
                text("lblWarningRefill", "Free refill in", "top-right", (-300, 176), (250, 48), 28, INK,
                     align="right"),
                label_over("lblWarningAd", "Get lives", g_ad, 32, dx=34, width=230),
            ], [
                text("lblWarningTitle", "목숨이 모두 떨어졌어요!", "top", (0, 26), (540, 56), 42, INK),
                text("lblWarningBody", "짧은 광고를 보고 목숨을 받거나, 무료 충전을 기다려 주세요.", "top",
                     (0, 86), (520, 80), 28, INK, wrap=True),
                text("lblWarningRefill", "무료 충전까지", "top-right", (-300, 176), (250, 48), 28, INK,
                     align="right"),
                label_over("lblWarningAd", "목숨 받기", g_ad, 32, dx=34, width=230),
            ]),
        ]),
    ])

    # Both pages' buttons stand in the same rows (the hidden page's are passed
    # over); the boss card's buttons stand beside both rows of levels.
    levels1, levels2 = [f"btnLevel{n}" for n in range(1, 11)], [f"btnPart2Level{n}" for n in (1, 2, 3)]
    boss_rows = (["btnUnlockBoss", "btnComeBoss", "btnUnlockBoss2", "btnComeBoss2"],
                 ["btnUnlockBoss", "btnBoss", "btnUnlockBoss2", "btnBoss2"])
    locked = [(f"btnLevel{n}", f"Part1/Unlocklv{n}") for n in range(2, 11)] + [
        ("btnPart2Level2", "Part2/Unlocklv2"), ("btnComeBoss", "btnUnlockBoss"), ("btnBoss", "btnUnlockBoss"),
        ("btnComeBoss2", "btnUnlockBoss2"), ("btnBoss2", "btnUnlockBoss2")]
    focus, focus_enter = menu_focus([["btnMenu", "btnRewardedAd"], ["btnPart1", "btnPart2"],
                                     levels1[:5] + levels2 + boss_rows[0], levels1[5:] + boss_rows[1],
                                     ["btnWarningAd", "btnCloseWarning"]],
                                    ["btnLevel1", "btnPart2Level1"], locked, modals=["WarningLife"],
                                    enter_lights=True)
    canvas = obj("Canvas", layer="UI", audio=FOCUS_SOUND, children=[
        ringed(button("btnMenu", [nav("ReturnMenu")], "top-left", (20, 16), (190, 76), hotkey="Escape",
                      children=pair(text("txtBackUK", "Back", size=(190, 76), font=34),
                                    text("txtBackKorea", "뒤로", size=(190, 76), font=34)))),
        *pair(text("txtLevelUK", "Select a level", "top", (0, 24), (520, 64), 46, NAVY),
              text("txtLevelKorea", "레벨 선택", "top", (0, 24), (520, 64), 46, NAVY)),
        lives,
        ringed(small_button("btnRewardedAd", [call("RewardedAds", "MyRewardedAdsScript", "ShowRewardedAd"), CLICK],
                            "ui/icon_ad", "top-right", (-20, 14), 84)),
        boss_card,
        page1,
        page2,
        ringed(button("btnPart1", [call("Chapter2", "UnlockLevelPart2", "MoveToPart1"), CLICK], *tabs[0])),
        ringed(button("btnPart2", [call("Chapter2", "UnlockLevelPart2", "MoveToPart2"), CLICK], *tabs[1])),
        *languages("Tabs", [label_over("lblPart1", "Chapter 1", tabs[0]), label_over("lblPart2", "Chapter 2", tabs[1])],
                   [label_over("lblPart1", "챕터 1", tabs[0]), label_over("lblPart2", "챕터 2", tabs[1])]),
        warning,
        focus_enter,
    ], components={
        "LoadScence": {"txtBackKorea": "txtBackKorea", "txtBackUK": "txtBackUK", "txtLevelKorea": "txtLevelKorea",
                       "txtLevelUK": "txtLevelUK", "pnlWarningLife": "WarningLife"},
        "LifeWarning": {"pnlWarningLife": "WarningLife", "countdownText": "CountdownText", "refillText": "RefillTime",
                        "arrivalSound": "OutOfLivesSound"},
        "MenuFocus": focus,
    })

    chapter1 = {"star": "StarText1", "yellow": BOSS_READY, "unlockBoss1": "btnUnlockBoss"}
    for n in range(1, 11):
        for s in (1, 2, 3):
            chapter1[f"lv{n}{s}"] = f"Part1/lv{n}{s}"
        if n > 1:
            chapter1[f"Unlocklv{n}"] = f"Part1/Unlocklv{n}"
    chapter2 = {"part1": "Part1", "part2": "Part2", "star": "StarText2", "yellow": BOSS_READY,
                "unlockBoss1": "btnUnlockBoss2", "Unlocklv2": "Part2/Unlocklv2", "comingSoon": "ComingSoon"}
    for n in (1, 2):
        for s in (1, 2, 3):
            chapter2[f"lv{n}{s}"] = f"Part2/lv{n}{s}"

    services = [
        # The pages' components sit on objects that are never switched off,
        # so both keep running whichever page is shown.
        obj("Chapter1", components={"UnlockLevel": chapter1}),
        cue("ClickSound", "SoundCue", "click", onPressedArrival=True),
        cue("ButtonSound", "SoundCue", "click"),
        obj("Chapter2", components={"UnlockLevelPart2": chapter2}),
        obj("Lives", components={"CountDownTimer": {"life": "LifeText", "countdownText": "CountdownText"}}),
        cue("RefillSound", "LivesChime", "refill"),
        cue("UnlockSound", "UnlockChime", "unlock", part1="Part1", part2="Part2"),
        # Heard when the last death lands the player here with the warning open.
        obj("OutOfLivesSound", active=False, audio={"clip": "death", "playOnAwake": True, "loop": False}),
        obj("RewardedAds", components={"MyRewardedAdsScript": {}}),
        obj("Banner", components={"MyBannerAdsScript": {"isHome": False}}),
        obj("TextsExtra1", components={"LoadScence": {
            "txtBackKorea": "TabsKorea", "txtBackUK": "TabsUK", "txtLevelKorea": "BossKorea", "txtLevelUK": "BossUK"}}),
        obj("TextsExtra3", components={"LanguageTexts": {"korean": ["BossRoadKorea"], "english": ["BossRoadUK"]}}),
        obj("TextsExtra2", components={"LoadScence": {
            "txtBackKorea": "WarningKorea", "txtBackUK": "WarningUK",
            "txtLevelKorea": "ComingSoonKorea", "txtLevelUK": "ComingSoonUK"}}),
    ]
    write("scenes", "LevelSelect",
          {"settings": settings(), "objects": [{"name": "Main Camera", "position": [0, 0, -10]}, canvas] + services},
          """The level select screen: both chapter pages with their locks, stars, star
totals and boss locks, the lives and the refill countdown, a rewarded advert
for lives, the life warning panel and a leaderboard banner, which keeps the
bottom 135 pixels of the centre clear.""")


# ---------------------------------------------------------------------------
# About and end screens

def about_us():
    g_comm = ("top", (0, 424), (560, 84))
    g_mail = ("top", (0, 522), (560, 84))
    body = [
        text("lblAbout", "Trap Trail is made by a tiny team who love tricky platformers.", "top", (0, 30),
             (900, 44), 28, INK),
        text("lblAboutKorea", "트랩 트레일은 까다로운 플랫폼 게임을 사랑하는 작은 팀이 만들었어요.", "top", (0, 76),
             (900, 44), 28, INK),
        text("lblCredits", "Design, code, art and sound: the Trap Trail team", "top", (0, 150), (900, 40), 26, INK,
             bold=False),
        text("lblCreditsKorea", "기획, 개발, 그림, 소리: 트랩 트레일 팀", "top", (0, 190), (900, 40), 26, INK,
             bold=False),
    ]

    def contact(name, op, g, label, address, label_name, address_name):
        # The label gives way to the address once the button is pressed.
        return ringed(button(name, [nav(op), CLICK], *g, children=[
            text(label_name, label, size=g[2], font=32),
            text(address_name, address, size=g[2], font=30, active=False)]))

    focus, focus_enter = menu_focus([["btnMenu"], ["btnCommunity"], ["btnMail"]], ["btnCommunity"], enter_lights=True)
    canvas = obj("Canvas", layer="UI", audio=FOCUS_SOUND, children=[
        ringed(small_button("btnMenu", [nav("ReturnMenu")], "ui/icon_home", "top-left", (20, 16), 72,
                            hotkey="Escape")),
        text("lblTitle", "About us · 만든 사람들", "top", (0, 26), (800, 64), 48, NAVY),
        panel("AboutBox", (960, 270), anchor="top", offset=(0, 118), children=body),
        contact("btnCommunity", "fab", g_comm, "Community · 커뮤니티", "community.traptrail.example",
                "CommunityLabel", "CommunityAddress"),
        contact("btnMail", "googl", g_mail, "Mail us · 메일 보내기", "hello@traptrail.example",
                "MailLabel", "MailAddress"),
        focus_enter,
    ], components={"LoadScence": {"fb": "CommunityAddress", "hidefb": "CommunityLabel",
                                  "gmail": "MailAddress", "hidegmail": "MailLabel"},
                   "MenuFocus": focus})
    world = [{"name": "Main Camera", "position": [0, 0, -10]}, cue("ClickSound", "SoundCue", "click", onPressedArrival=True),
             cue("ButtonSound", "SoundCue", "click"),
             {"name": "Hero", "position": [-7.5, -4.0], "sprite": {"image": "player/idle_0", "order": 3},
              "animator": {"data": "player"}},
             sprite("Bush", "scenery/bush", 7.5, -4.0, -6)]
    write("scenes", "AboutUs", {"settings": settings(), "tiles": [ground()], "objects": world + [canvas]},
          """The about screen. Nothing switches its language, so every text is
written in both languages; the contact buttons show the addresses.""")


def end_game():
    g_levels = ("top", (-170, 430), (300, 88))
    g_menu = ("top", (170, 430), (300, 88))

    def texts(title, line1, line2, levels, menu_label):
        return [text("lblEndTitle", title, "top", (0, 200), (1000, 70), 56, NAVY),
                text("lblEndThanks", line1, "top", (0, 290), (1000, 48), 32, NAVY),
                text("lblEndMore", line2, "top", (0, 340), (1000, 48), 32, NAVY),
                label_over("lblEndLevels", levels, g_levels), label_over("lblEndMenu", menu_label, g_menu)]

    english = texts("You beat the boss!", "Thanks for playing Trap Trail.", "More traps are on the way.",
                    "Levels", "Menu")
    korean = texts("보스를 물리쳤어요!", "트랩 트레일을 플레이해 주셔서 고마워요.", "더 많은 함정이 준비되고 있어요.",
                   "레벨 선택", "메뉴")
    focus, focus_enter = menu_focus([["btnLevelSelect", "btnMenu"]], ["btnMenu"])
    canvas = obj("Canvas", layer="UI", audio=FOCUS_SOUND, children=[
        image("Stars", "items/stars_3", "top", (0, 40), (432, 144)),
        ringed(button("btnLevelSelect", [nav("LevelSelect")], *g_levels)),
        ringed(button("btnMenu", [nav("ReturnMenu")], *g_menu, hotkey="Enter")),
        *languages("EndGame", english, korean),
        focus_enter,
    ], components={"LoadScence": {"koreaEndGame": "EndGameKorea", "ukEndGame": "EndGameUK"},
                   "MenuFocus": focus})
    world = [{"name": "Main Camera", "position": [0, 0, -10]}, sound("Fanfare", "win"),
             {"name": "Hero", "position": [-1.2, -4.0], "sprite": {"image": "player/idle_0", "order": 3},
              "animator": {"data": "player"}},
             sprite("Flag", "tiles/flag", 0.4, -3.5, 2),
             sprite("Tree", "scenery/tree", -8.0, -3.0, -6),
             sprite("Bush", "scenery/bush", 7.0, -4.0, -6)]
    write("scenes", "EndGame", {"settings": settings(), "tiles": [ground()], "objects": world + [canvas]},
          """The end screen after the boss, in Korean and English.""")


# ---------------------------------------------------------------------------
# The level canvas

def level_canvas():
    hud = panel("Hud", (430, 64), anchor="top-left", offset=(16, 12), color=[255, 255, 255, 225], children=[
        image("CoinIcon", "items/coin_0", "left", (12, 0), (44, 44)),
        text("ScoreText", "X 0", "left", (62, 0), (96, 48), 30, INK, align="left"),
        image("HeartIcon", "ui/icon_heart", "left", (160, 0), (44, 44)),
        text("LifeText", "0", "left", (210, 0), (64, 48), 30, INK, align="left"),
        image("ClockIcon", "ui/icon_clock", "left", (278, 0), (40, 40)),
        text("CountdownText", "59:59", "left", (322, 0), (100, 48), 26, INK, align="left"),
    ])
    corner = obj("AudioPause", ui={"anchor": "top-right", "offset": [-16, 12], "size": [228, 68]}, children=[
        small_button("btnHelp", [nav("OpenPnlHelp")], "ui/icon_help", "left"),
        small_button("btnMute", [call("Canvas", "MuteAudio", "MuteAudio1"), CLICK], "ui/icon_sound_on", "center",
                     icon_name="SoundIcon"),
        small_button("btnPause", [nav("PauseGame")], "ui/icon_pause", "right", hotkey="Escape"),
        # The on-screen controls show while this group does: hidden with it
        # while the game is paused.
        obj("Controls", components={"CommonOnScreenControl": {}}),
    ])

    g_resume, g_restart = ("top", (0, 104), (300, 76)), ("top", (0, 190), (300, 76))
    g_levels, g_menu = ("top", (0, 276), (300, 76)), ("top", (0, 362), (300, 76))

    def pause_texts(title, resume, restart, levels, menu_label):
        return [text("lblPauseTitle", title, "top", (0, 26), (400, 60), 44, INK),
                label_over("lblResume", resume, g_resume), label_over("lblRestart", restart, g_restart),
                label_over("lblLevels", levels, g_levels), label_over("lblMenu", menu_label, g_menu)]

    pause = dim("PausePanel", [sound("PauseSound", "click"), panel("PauseBox", (460, 466), children=[
        ringed(button("btnResume", [nav("Resume"), CLICK], *g_resume, hotkey="Escape")),
        # Enter resumes as well; a button takes one hotkey, so a second,
        # sizeless one carries it.
        obj("btnResumeEnter", ui={"anchor": "top", "offset": [0, 104], "size": [0, 0]},
            button={"onClick": [nav("Resume"), CLICK], "hotkey": "Enter"}),
        ringed(button("btnRestart", [nav("LoadThisScene")], *g_restart)),
        ringed(button("btnLevelSelect", [nav("LevelSelect")], *g_levels)),
        ringed(button("btnMenu", [nav("ReturnMenu")], *g_menu)),
        ringed(small_button("btnSettings", [call("Canvas", "SettingsLink", "Open"), CLICK], "ui/icon_settings",
                            "top-right", (-16, 16), 60)),
        *languages("Pause", pause_texts("Paused", "Resume", "Restart", "Levels", "Menu"),
                   pause_texts("일시 정지", "계속하기", "다시 하기", "레벨 선택", "메뉴")),
    ])])

    g_next = ("top", (0, 214), (320, 84))

    def completed_texts(title, next_label):
        return [text("lblCompletedTitle", title, "top", (0, 24), (460, 60), 44, INK),
                label_over("lblNextLevel", next_label, g_next, 34, dx=-22, width=250)]

    box = panel("CompletedBox", (520, 436), children=[
        *[image(f"Star{n}", f"items/stars_{n}", "top", (0, 96), (300, 100), active=False) for n in (1, 2, 3)],
        ringed(button("btnNextLevel", [nav("NextLevel")], *g_next, hotkey="Enter",
                      children=[image("NextIcon", "ui/icon_next", "right", (-22, 0), (48, 48))])),
        ringed(small_button("btnReplay", [call("MC", "Completed", "returngame")], "ui/icon_restart", "top",
                            (-70, 318), 92)),
        # Escape leaves for the level select screen; without it the pause
        # button's hotkey would pause the finished level.
        ringed(small_button("btnLevelSelect", [nav("LevelSelect")], "ui/icon_levels", "top", (70, 318), 92,
                            hotkey="Escape")),
        *languages("Completed", completed_texts("Level complete!", "Next level"),
                   completed_texts("레벨 클리어!", "다음 레벨")),
    ])
    # A level's exit opens the panel with no star: the band closes up.
    box["components"] = {"StarBand": {
        "stars": ["Star1", "Star2", "Star3"], "band": 100,
        "below": ["btnNextLevel", "btnReplay", "CompletedBox/btnLevelSelect", "CompletedUK/lblNextLevel",
                  "CompletedKorea/lblNextLevel"]}}
    completed = dim("CompletedPanel", [sound("WinSound", "win"), box])

    warning = dim("WarningLife", [sound("WarningSound", "click"), panel("WarningBox", (520, 270), children=[
        ringed(small_button("btnCloseWarning", [nav("ClosePnlWarningLife"), CLICK], "ui/icon_close", "bottom",
                            (0, -24), 88, hotkey="Enter")),
        *languages("Warning", [
            text("lblWarningTitle", "No lives left!", "top", (0, 26), (460, 56), 40, INK),
            text("lblWarningBody", "New lives come with the refill countdown.", "top", (0, 88), (460, 64), 26,
                 INK, wrap=True)], [
            text("lblWarningTitle", "목숨이 모두 떨어졌어요!", "top", (0, 26), (460, 56), 40, INK),
            text("lblWarningBody", "충전 시간이 지나면 목숨이 다시 채워져요.", "top", (0, 88), (460, 64), 26, INK,
                 wrap=True)]),
    ])])

    def key_hint(name, action, label, x):
        # The key bound now, as changed in the settings; the text is the default's.
        hint = text(name, label + {"Left": "←", "Right": "→", "Jump": "↑"}[action], "top", (x, 236), (170, 40), 26,
                    INK)
        hint["components"] = {"KeyHint": {"action": action, "label": label}}
        return hint

    def help_texts(title, left, right, jump, tip):
        return [text("lblHelpTitle", title, "top", (0, 24), (560, 56), 40, INK),
                key_hint("lblHelpLeft", "Left", left, -170),
                key_hint("lblHelpRight", "Right", right, 0),
                key_hint("lblHelpJump", "Jump", jump, 170),
                text("lblHelpTip", tip, "top", (0, 290), (580, 80), 26, INK, wrap=True)]

    helper = dim("HelpPanel", [sound("HelpSound", "click"), panel("HelpBox", (640, 420), children=[
        image("HelpLeft", "ui/ctrl_left", "top", (-170, 96), (130, 130)),
        image("HelpRight", "ui/ctrl_right", "top", (0, 96), (130, 130)),
        image("HelpJump", "ui/ctrl_jump", "top", (170, 96), (130, 130)),
        ringed(small_button("btnCloseHelp", [nav("ClosePnlHelp"), CLICK], "ui/icon_close", "top-right", (-16, 16),
                            68, hotkey="Enter")),
        *languages("Help", help_texts("How to play", "Left: ", "Right: ", "Jump: ",
                                      "Coins earn stars at the goal. Careful: anything here can be a trap!"),
                   help_texts("조작 방법", "왼쪽: ", "오른쪽: ", "점프: ",
                              "코인을 모으면 도착할 때 별을 받아요. 조심하세요, 무엇이든 함정일 수 있어요!")),
    ])])

    # Only the panels' buttons: while the level runs the arrows run. The
    # settings panel has a highlight of its own and keeps this one off.
    focus, focus_enter = menu_focus(
        [["PauseBox/btnSettings"], ["btnResume"], ["btnRestart"], ["PauseBox/btnLevelSelect"], ["PauseBox/btnMenu"],
         ["btnNextLevel"], ["btnReplay", "CompletedBox/btnLevelSelect"], ["btnCloseWarning"], ["btnCloseHelp"]],
        ["btnResume", "btnNextLevel"],
        modals=["SettingsPanel", "CompletedPanel", "WarningLife", "PausePanel", "HelpPanel"])
    canvas = obj("Canvas", layer="UI", audio=FOCUS_SOUND, children=[
        hud, corner, helper, pause, settings_panel(overlay=True), completed, warning, focus_enter,
        # The advert the level goal asks for at the even-numbered levels.
        obj("Ads", components={"MyInterstitialAdsScript": {}}),
        cue("ButtonSound", "SoundCue", "click"),
        cue("RefillSound", "LivesChime", "refill"),
        obj("TextsExtra", components={"LoadScence": {
            "pnlPauseGameKorea": "HelpKorea", "pnlPauseGameUK": "HelpUK",
            "pnlCompletedGameKorea": "WarningKorea", "pnlCompletedGameUK": "WarningUK"}}),
    ], components={
        "LoadScence": {"pnlPauseGame": "PausePanel", "pnlPauseGameKorea": "PauseKorea", "pnlPauseGameUK": "PauseUK",
                       "pnlCompletedGameKorea": "CompletedKorea", "pnlCompletedGameUK": "CompletedUK",
                       "pnlWarningLife": "WarningLife", "audioPause": "AudioPause", "pnlHelp": "HelpPanel"},
        "MuteAudio": {"audioMute": "SoundIcon", "mute1": "ui/icon_sound_on", "mute2": "ui/icon_sound_off"},
        "CountDownTimer": {"life": "LifeText", "countdownText": "CountdownText"},
        "SettingsLink": {},
        "MenuFocus": focus,
    })
    write("templates", "LevelCanvas", canvas,
          """The screen of a playable level, included by each level scene as
{"template": "LevelCanvas"}: coins, lives and the refill countdown at the top
left; help, sound and pause at the top right; the help, pause, completion and
no-lives panels; the interstitial advert "Ads" of the level goal. The
character's components refer to ScoreText, LifeText, CompletedPanel, Star1,
Star2, Star3 and Ads (docs/scenes.md).""")


def settings_scene():
    canvas = obj("Canvas", layer="UI", children=[
        settings_panel(overlay=False),
        # The sound switch's icon, as on the other screens; MuteAudio keeps
        # the stored switch in step with the panel's sound row.
        small_button("btnMute", [call("Canvas", "MuteAudio", "MuteAudio1"), CLICK], "ui/icon_sound_on", "top-right",
                     (-20, 16), 72, icon_name="SoundIcon"),
    ], components={
        "MuteAudio": {"audioMute": "SoundIcon", "mute1": "ui/icon_sound_on", "mute2": "ui/icon_sound_off"},
    })
    world = [{"name": "Main Camera", "position": [0, 0, -10]}, cue("ClickSound", "SoundCue", "click", onPressedArrival=True),
             cue("ButtonSound", "SoundCue", "click")]
    write("scenes", "Settings", {"settings": settings(), "objects": world + [canvas]},
          """The settings screen, opened from the menu: volumes, sound, language and
the window on the left, the key bindings on the right. Levels show the same
panel over their pause panel.""")


if __name__ == "__main__":
    menu()
    settings_scene()
    level_select()
    about_us()
    end_game()
    level_canvas()
