"""The settings panel: volumes, the window, sound and language on the left;
the key and controller bindings on the right. It fills the "Settings" scene opened from the
menu, and lies over the pause panel of every level, so that a paused level
keeps its run. SettingsMenu, on the panel, finds its objects by name: a
highlight FocusN behind each row for the keyboard and controller (FocusPadN
behind a binding row's controller cell), value texts and the volume bars'
fills."""

from uikit import CLICK, INK, NAVY, button, image, languages, obj, panel, text

ROW_H, TOP = 64, 138
LEFT_X, RIGHT_X = 40, 690
KEY_X, PAD_X, CELL_W = RIGHT_X + 205, RIGHT_X + 380, 160
TRACK = 200


def op(name):
    return f"SettingsPanel.SettingsMenu.{name}"


def focus(index, x, y, w, name="Focus"):
    return image(f"{name}{index}", "ui/panel", "top-left", (x - 8, y - 6), (w + 16, ROW_H - 4),
                 color=[255, 215, 110, 170], active=name == "Focus" and index == 0)


def value_button(name, calls, x, y, w, value_name, value, font=26):
    return button(name, calls, "top-left", (x, y), (w, 50),
                  children=[text(value_name, value, size=(w, 50), font=font)])


def volume_row(kind, x, y):
    """- [bar] + 80%: the bar's eleven strips set 0%, 10%, ... 100% directly;
    they are one slide group, so a press and a drag along the bar follow the
    pointer."""
    bar_x = x + 64
    step = TRACK // 10
    strips = [obj(f"{kind}Strip{n}", ui={"anchor": "top-left", "offset": [bar_x - step // 2 + n * step, y],
                                          "size": [step, 50]},
                  button={"onClick": [op(f"{kind}{n}")], "slide": kind}) for n in range(11)]
    return [
        button(f"btn{kind}Down", [op(f"{kind}Down")], "top-left", (x, y), (50, 50), "ui/button_small",
               "ui/button_small_pressed", children=[text(f"lbl{kind}Down", "-", size=(50, 50), font=34)]),
        image(f"{kind}Track", "ui/panel", "top-left", (bar_x, y + 14), (TRACK, 22), color=[120, 100, 80]),
        image(f"{kind}Fill", "ui/panel", "top-left", (bar_x, y + 14), (TRACK * 0.8, 22), color=[255, 190, 40]),
        *strips,
        button(f"btn{kind}Up", [op(f"{kind}Up")], "top-left", (bar_x + TRACK + 14, y), (50, 50),
               "ui/button_small", "ui/button_small_pressed",
               children=[text(f"lbl{kind}Up", "+", size=(50, 50), font=34)]),
        text(f"{kind}Value", "80%", "top-left", (bar_x + TRACK + 72, y), (90, 50), 26, INK),
    ]


LEFT_ROWS = [("Music", "Music", "음악"), ("Effects", "Effects", "효과음"), ("Sound", "Sound", "소리"),
             ("Language", "Language", "언어"), ("Fullscreen", "Display", "화면"), ("Scale", "Window size", "창 크기"),
             ("Vsync", "V-sync", "수직 동기화")]
RIGHT_ROWS = [("KeyLeft", "Run left", "왼쪽으로"), ("KeyRight", "Run right", "오른쪽으로"), ("KeyJump", "Jump", "점프"),
              ("KeyPause", "Pause", "일시 정지"), ("ResetKeys", "", "")]


def settings_children():
    kids = []
    english, korean = [], []
    for i, (row, en, ko) in enumerate(LEFT_ROWS):
        y = TOP + i * ROW_H
        kids.append(focus(i, LEFT_X, y, 620))
        english.append(text(f"lbl{row}", en, "top-left", (LEFT_X + 8, y), (190, 50), 26, INK, align="left"))
        korean.append(text(f"lbl{row}", ko, "top-left", (LEFT_X + 8, y), (190, 50), 26, INK, align="left"))
        cx = LEFT_X + 200
        if row in ("Music", "Effects"):
            kids += volume_row(row, cx, y)
        elif row == "Scale":
            kids += [button("btnScaleDown", [op("ScaleDown"), CLICK], "top-left", (cx, y), (50, 50), "ui/button_small",
                            "ui/button_small_pressed", children=[text("lblScaleDown", "<", size=(50, 50), font=30)]),
                     text("ScaleValue", "1×", "top-left", (cx + 60, y), (130, 50), 28, INK),
                     button("btnScaleUp", [op("ScaleUp"), CLICK], "top-left", (cx + 200, y), (50, 50), "ui/button_small",
                            "ui/button_small_pressed", children=[text("lblScaleUp", ">", size=(50, 50), font=30)])]
        else:
            toggle = {"Sound": "ToggleSound", "Language": "ToggleLanguage", "Fullscreen": "ToggleFullscreen",
                      "Vsync": "ToggleVsync"}[row]
            kids.append(value_button(f"btn{row}", [op(toggle), CLICK], cx, y, 250, f"{row}Value", ""))
    for j, (row, en, ko) in enumerate(RIGHT_ROWS):
        i = len(LEFT_ROWS) + j
        y = TOP + j * ROW_H
        # A binding row's highlight covers its label and key cell; FocusPad
        # covers the controller cell.
        kids.append(focus(i, RIGHT_X, y, 540 if row == "ResetKeys" else KEY_X + CELL_W - RIGHT_X))
        if row == "ResetKeys":
            kids.append(button("btnResetKeys", [op("ResetKeys"), CLICK], "top-left", (RIGHT_X + 150, y), (300, 50)))
            english.append(text("lblResetKeys", "Default controls", "top-left", (RIGHT_X + 150, y), (300, 50), 26))
            korean.append(text("lblResetKeys", "기본 조작으로", "top-left", (RIGHT_X + 150, y), (300, 50), 26))
            continue
        english.append(text(f"lbl{row}", en, "top-left", (RIGHT_X + 8, y), (200, 50), 26, INK, align="left"))
        korean.append(text(f"lbl{row}", ko, "top-left", (RIGHT_X + 8, y), (200, 50), 26, INK, align="left"))
        action = row[3:]
        kids.append(value_button(f"btn{row}", [op("Rebind" + action), CLICK], KEY_X, y, CELL_W, f"{row}Value", ""))
        kids.append(focus(j, PAD_X, y, CELL_W, name="FocusPad"))
        kids.append(value_button(f"btnPad{action}", [op("RebindPad" + action), CLICK], PAD_X, y, CELL_W,
                                 f"Pad{action}Value", "", font=22))
    # Column heads above the binding cells, over the panel's frame.
    for lang, key, pad in ((english, "Key", "Controller"), (korean, "키", "컨트롤러")):
        lang.append(text("lblKeyColumn", key, "top-left", (KEY_X, TOP - 54), (CELL_W, 28), 22, NAVY))
        lang.append(text("lblPadColumn", pad, "top-left", (PAD_X, TOP - 54), (CELL_W, 28), 22, NAVY))
    english.append(text("lblKeysHint", "Press a key or controller cell, then the new one.", "top-left",
                        (RIGHT_X + 8, TOP + 5 * ROW_H), (540, 44), 22, INK, bold=False, align="left"))
    korean.append(text("lblKeysHint", "키나 컨트롤러 칸을 누르고 새 키나 버튼을 누르세요.", "top-left",
                       (RIGHT_X + 8, TOP + 5 * ROW_H), (540, 44), 22, INK, bold=False, align="left"))
    # Two lines of notice (a refused key in Korean takes two) stay inside the box's frame.
    kids.append(text("NoticeText", "", "top-left", (RIGHT_X + 8, TOP + 5 * ROW_H + 42), (540, 72), 24, [180, 40, 30],
                     align="left", wrap=True))

    back_index = len(LEFT_ROWS) + len(RIGHT_ROWS)
    g_back = ("bottom", (0, -22), (300, 70))
    kids.append(image(f"Focus{back_index}", "ui/panel", "bottom", (0, -14), (316, 86), color=[255, 215, 110, 170],
                      active=False))
    kids.append(button("btnSettingsBack", [op("Back")], *g_back, hotkey="Escape"))
    # Enter presses the highlighted row; a hotkey, so that it is not also
    # taken by the pause panel's Enter underneath.
    kids.append(obj("btnSettingsEnter", ui={"anchor": "bottom", "offset": [0, -22], "size": [0, 0]},
                    button={"onClick": [op("Activate")], "hotkey": "Enter"}))
    english.append(text("lblBack", "Back", *g_back, 32))
    korean.append(text("lblBack", "뒤로", *g_back, 32))
    english.insert(0, text("lblTitle", "Settings", "top", (0, 22), (600, 64), 46, NAVY))
    korean.insert(0, text("lblTitle", "설정", "top", (0, 22), (600, 64), 46, NAVY))

    box = panel("SettingsBox", (1240, 496), anchor="top", offset=(0, 112), children=[])
    return [box, *kids, *languages("Settings", english, korean)]


def settings_panel(overlay):
    """The whole panel; over a level it starts hidden, on an opaque sky layer
    that covers the level, its corner buttons and the pause panel."""
    parts = {"ui": {"anchor": "center", "size": [1280, 720]}}
    if overlay:
        parts["image"] = {"image": "scenery/sky", "color": [150, 210, 245]}
    # The effects sample plays at each effects volume change.
    parts["audio"] = {"clip": "click", "playOnAwake": False, "loop": False}
    return obj("SettingsPanel", active=not overlay, children=settings_children(),
               components={"SettingsMenu": {"sample": "click"}}, **parts)
