#!/usr/bin/env python3
"""Writes the SVG sources of the program's pictures into tools/pictures/svg.

Every picture is drawn on a 64-unit grid (or its own grid for odd sizes)
and later rendered to PNG at 1x, 2x and, where needed, 3x by render.cpp.
Run tools/pictures/render-pictures.sh to rebuild resources/pictures.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "svg")

# name -> (width, height, scales, svg body, viewBox)
PICTURES = {}


def grad(gid, top, bottom, x2="0", y2="1"):
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="{x2}" y2="{y2}">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')


def shadow():
    return ('<filter id="sh" x="-20%" y="-20%" width="140%" height="140%">'
            '<feDropShadow dx="0" dy="1.2" stdDeviation="1.1" flood-color="#000" flood-opacity="0.28"/></filter>')


def add(name, w, h, body, scales=(1, 2), view=None):
    PICTURES[name] = (w, h, scales, body, view or f"0 0 {w} {h}")


# Colours: (light, dark, stroke)
BLUE = ("#5eb4ff", "#1769d6", "#0f4f a8".replace(" ", ""))
LIGHTBLUE = ("#bfe6ff", "#5aa9e6", "#3a7fb8")
ORANGE = ("#ffc25a", "#f07a10", "#b85a05")
RED = ("#ff7a70", "#d42a20", "#9c1a12")
GREEN = ("#8fe07a", "#2f9e2a", "#21731d")
BROWN = ("#d9a877", "#8f5a2e", "#6b4120")
GREY = ("#e4e7eb", "#8d949c", "#5f666e")


def disc(c, r=26):
    return (f'<defs>{grad("g", c[0], c[1])}{shadow()}</defs>'
            f'<circle cx="32" cy="31" r="{r}" fill="url(#g)" stroke="{c[2]}" stroke-width="2" filter="url(#sh)"/>'
            f'<ellipse cx="32" cy="19" rx="{r*0.7:.1f}" ry="{r*0.38:.1f}" fill="#fff" opacity="0.22"/>')


def doc(c, x=14, y=6, w=36, h=50, lines=True, gid="g"):
    fold = 11
    p = (f'M{x},{y+2} a2,2 0 0 1 2,-2 h{w-fold-2} l{fold},{fold} v{h-fold-2} a2,2 0 0 1 -2,2 '
         f'h-{w-2} a2,2 0 0 1 -2,-2 z')
    s = f'<path d="{p}" fill="url(#{gid})" stroke="{c[2]}" stroke-width="2" stroke-linejoin="round" filter="url(#sh)"/>'
    s += (f'<path d="M{x+w-fold},{y} v{fold-2} a2,2 0 0 0 2,2 h{fold-2}" fill="#fff" opacity="0.7" '
          f'stroke="{c[2]}" stroke-width="1.6" stroke-linejoin="round"/>')
    if lines:
        for i in range(4):
            yy = y + 20 + i * 7
            ww = w - 14 if i < 3 else (w - 14) * 0.6
            s += f'<rect x="{x+7}" y="{yy}" width="{ww:.1f}" height="3" rx="1.5" fill="{c[2]}" opacity="0.55"/>'
    return s


# ---------------------------------------------------------------- toolbar 32
add("Btn_Run_Blue", 32, 32, disc(BLUE) +
    '<path d="M26,19 L44,31 L26,43 Z" fill="#fff" stroke="#fff" stroke-width="3" stroke-linejoin="round"/>',
    view="0 0 64 64")
add("Btn_Pause_Orange", 32, 32, disc(ORANGE) +
    '<rect x="22" y="19" width="7.5" height="24" rx="2" fill="#fff"/>'
    '<rect x="34.5" y="19" width="7.5" height="24" rx="2" fill="#fff"/>', view="0 0 64 64")
add("Btn_Stop_Red", 32, 32, disc(RED) +
    '<rect x="21" y="20" width="22" height="22" rx="3" fill="#fff"/>', view="0 0 64 64")
add("Btn_Document_LightBlue", 32, 32,
    f'<defs>{grad("g", "#ffffff", LIGHTBLUE[0])}{shadow()}</defs>' + doc(LIGHTBLUE), view="0 0 64 64")
add("Btn_Contact_Brown", 32, 32,
    f'<defs>{grad("g", BROWN[0], BROWN[1])}{grad("f", "#ffe7cf", "#e8b98d")}{shadow()}</defs>'
    '<rect x="8" y="6" width="48" height="52" rx="7" fill="url(#f)" stroke="#8f5a2e" stroke-width="2" filter="url(#sh)"/>'
    '<circle cx="32" cy="25" r="10" fill="url(#g)"/>'
    '<path d="M14,52 c0,-12 8,-17 18,-17 s18,5 18,17 z" fill="url(#g)"/>', view="0 0 64 64")
add("Btn_Download_Folder_Green", 32, 32,
    f'<defs>{grad("g", GREEN[0], GREEN[1])}{grad("b", "#c9f2bd", "#6cc55e")}{shadow()}</defs>'
    '<path d="M6,14 a3,3 0 0 1 3,-3 h15 l5,5 h26 a3,3 0 0 1 3,3 v5 h-52 z" fill="url(#b)" stroke="#21731d" stroke-width="2" stroke-linejoin="round"/>'
    '<path d="M6,22 h52 v29 a3,3 0 0 1 -3,3 h-46 a3,3 0 0 1 -3,-3 z" fill="url(#g)" stroke="#21731d" stroke-width="2" stroke-linejoin="round" filter="url(#sh)"/>'
    '<path d="M32,27 v14 M25,35 l7,7 l7,-7" fill="none" stroke="#fff" stroke-width="4.5" stroke-linecap="round" stroke-linejoin="round"/>',
    view="0 0 64 64")
add("Btn_Support_Blue", 32, 32,
    f'<defs>{grad("g", BLUE[0], BLUE[1])}{shadow()}</defs>'
    '<circle cx="32" cy="31" r="24" fill="url(#g)" stroke="#0f4fa8" stroke-width="2" filter="url(#sh)"/>'
    '<circle cx="32" cy="31" r="11" fill="#fff"/>'
    '<g stroke="#fff" stroke-width="9"><path d="M15,14 l9,9 M49,14 l-9,9 M15,48 l9,-9 M49,48 l-9,-9"/></g>'
    '<circle cx="32" cy="31" r="24" fill="none" stroke="#0f4fa8" stroke-width="2"/>'
    '<circle cx="32" cy="31" r="11" fill="none" stroke="#0f4fa8" stroke-width="1.5"/>', view="0 0 64 64")


def gear(cx, cy, r_out, r_in, teeth, hole):
    import math
    pts = []
    for i in range(teeth * 2):
        a0 = math.pi * 2 * i / (teeth * 2)
        a1 = math.pi * 2 * (i + 1) / (teeth * 2)
        r = r_out if i % 2 == 0 else r_in
        for a in (a0 + 0.06, a1 - 0.06):
            pts.append(f"{cx + r*math.cos(a):.2f},{cy + r*math.sin(a):.2f}")
    d = "M" + " L".join(pts) + " Z"
    d += f" M{cx+hole},{cy} a{hole},{hole} 0 1 0 {-2*hole},0 a{hole},{hole} 0 1 0 {2*hole},0 z"
    return d


add("Btn_Prefs", 32, 32,
    f'<defs>{grad("g", "#f2f4f6", "#8d949c")}{shadow()}</defs>'
    f'<path d="{gear(32, 32, 27, 20, 10, 8)}" fill="url(#g)" fill-rule="evenodd" stroke="#4f565e" stroke-width="2" stroke-linejoin="round" filter="url(#sh)"/>'
    '<circle cx="32" cy="32" r="13" fill="none" stroke="#6b727a" stroke-width="2" opacity="0.6"/>', view="0 0 64 64")
add("Btn_Duplicate_lightblue", 32, 32,
    f'<defs>{grad("g", "#ffffff", LIGHTBLUE[0])}{shadow()}</defs>'
    + doc(LIGHTBLUE, x=6, y=4, w=32, h=42, lines=False) + doc(LIGHTBLUE, x=24, y=16, w=32, h=44), view="0 0 64 64")
add("Btn_Import_Green", 32, 32,
    f'<defs>{grad("g", GREEN[0], GREEN[1])}{shadow()}</defs>'
    '<path d="M8,38 h12 l4,7 h16 l4,-7 h12 v14 a4,4 0 0 1 -4,4 h-40 a4,4 0 0 1 -4,-4 z" fill="url(#g)" stroke="#21731d" stroke-width="2" stroke-linejoin="round" filter="url(#sh)"/>'
    '<path d="M32,6 v26 M21,22 l11,11 l11,-11" fill="none" stroke="#2f9e2a" stroke-width="7" stroke-linecap="round" stroke-linejoin="round" filter="url(#sh)"/>',
    view="0 0 64 64")
add("Btn_Skip_Orange", 32, 32, disc(ORANGE) +
    '<path d="M18,21 L31,31 L18,41 Z M31,21 L44,31 L31,41 Z" fill="#fff" stroke="#fff" stroke-width="2" stroke-linejoin="round"/>'
    '<rect x="43" y="20" width="4.5" height="22" rx="1.5" fill="#fff"/>', view="0 0 64 64")


def server(c, x, y, w, unit, n, gid="g"):
    s = ""
    for i in range(n):
        yy = y + i * (unit + 3)
        s += (f'<rect x="{x}" y="{yy}" width="{w}" height="{unit}" rx="3" fill="url(#{gid})" stroke="{c[2]}" stroke-width="2"/>'
              f'<circle cx="{x+8}" cy="{yy+unit/2}" r="2.6" fill="#7dff6a"/>'
              f'<rect x="{x+w-24}" y="{yy+unit/2-1.5}" width="16" height="3" rx="1.5" fill="#fff" opacity="0.75"/>')
    return s


add("Btn_Server_Blue", 32, 32,
    f'<defs>{grad("g", BLUE[0], BLUE[1])}{shadow()}</defs><g filter="url(#sh)">'
    + server(BLUE, 10, 7, 44, 14, 3) + '</g>', view="0 0 64 64")
add("Btn_Add_Blue", 32, 32, disc(BLUE) +
    '<path d="M32,18 v26 M19,31 h26" stroke="#fff" stroke-width="7" stroke-linecap="round"/>', view="0 0 64 64")
add("Btn_Composing_Orange", 32, 32,
    f'<defs>{grad("g", ORANGE[0], ORANGE[1], x2="1", y2="0")}{grad("p", "#ffffff", "#e9eef3")}{shadow()}</defs>'
    '<rect x="8" y="10" width="40" height="46" rx="4" fill="url(#p)" stroke="#8d949c" stroke-width="2" filter="url(#sh)"/>'
    '<rect x="14" y="20" width="26" height="3" rx="1.5" fill="#aab2ba"/><rect x="14" y="28" width="20" height="3" rx="1.5" fill="#aab2ba"/>'
    '<g transform="rotate(45 40 30)" filter="url(#sh)"><rect x="34" y="2" width="12" height="40" rx="2" fill="url(#g)" stroke="#b85a05" stroke-width="2"/>'
    '<path d="M34,42 h12 l-6,12 z" fill="#f3d9b5" stroke="#b85a05" stroke-width="2" stroke-linejoin="round"/>'
    '<path d="M38,50 h4 l-2,4 z" fill="#333"/><rect x="34" y="2" width="12" height="6" rx="2" fill="#f08a9a" stroke="#b85a05" stroke-width="2"/></g>',
    view="0 0 64 64")
add("Btn_Delete_Red", 32, 32,
    f'<defs>{grad("g", RED[0], RED[1], x2="1", y2="0")}{shadow()}</defs><g filter="url(#sh)">'
    '<path d="M14,18 h36 l-3,36 a4,4 0 0 1 -4,4 h-22 a4,4 0 0 1 -4,-4 z" fill="url(#g)" stroke="#9c1a12" stroke-width="2" stroke-linejoin="round"/>'
    '<rect x="10" y="11" width="44" height="7" rx="2.5" fill="url(#g)" stroke="#9c1a12" stroke-width="2"/>'
    '<path d="M26,11 v-3 a2,2 0 0 1 2,-2 h8 a2,2 0 0 1 2,2 v3" fill="none" stroke="#9c1a12" stroke-width="2"/>'
    '<path d="M25,26 v24 M32,26 v24 M39,26 v24" stroke="#fff" stroke-width="3" stroke-linecap="round" opacity="0.85"/></g>',
    view="0 0 64 64")

# ------------------------------------------------------------- small icons 16
S2 = (1, 2)
S3 = (1, 2, 3)


def small_disc(c):
    return (f'<defs>{grad("g", c[0], c[1])}</defs>'
            f'<circle cx="16" cy="16" r="14" fill="url(#g)" stroke="{c[2]}" stroke-width="1.5"/>')


add("IconOK", 16, 16, small_disc(GREEN) +
    '<path d="M9,16.5 l4.5,4.5 l9,-10" fill="none" stroke="#fff" stroke-width="3.6" stroke-linecap="round" stroke-linejoin="round"/>',
    view="0 0 32 32")
add("IconAlert", 16, 16,
    f'<defs>{grad("g", "#ffe27a", "#f5b400")}</defs>'
    '<path d="M16,3 L30,28 H2 Z" fill="url(#g)" stroke="#b07c00" stroke-width="1.8" stroke-linejoin="round"/>'
    '<rect x="14.3" y="11" width="3.4" height="9" rx="1.5" fill="#3a2a00"/><circle cx="16" cy="24" r="1.9" fill="#3a2a00"/>',
    view="0 0 32 32")
add("IconNote", 16, 16, small_disc(BLUE) +
    '<circle cx="16" cy="9.5" r="2.2" fill="#fff"/><rect x="14" y="13.5" width="4" height="11" rx="1.6" fill="#fff"/>',
    view="0 0 32 32")
add("IconStop", 16, 16,
    f'<defs>{grad("g", RED[0], RED[1])}</defs>'
    '<path d="M10.5,2 h11 l8,8 v11 l-8,8 h-11 l-8,-8 v-11 z" fill="url(#g)" stroke="#9c1a12" stroke-width="1.6" stroke-linejoin="round"/>'
    '<path d="M11,11 l10,10 M21,11 l-10,10" stroke="#fff" stroke-width="3.4" stroke-linecap="round"/>',
    view="0 0 32 32")


def plug(color, dark, gap):
    # A cable plug meeting a socket, 44x22 grid.
    s = (f'<path d="M1,11 h{10-gap/2}" stroke="{dark}" stroke-width="2.6" stroke-linecap="round"/>'
         f'<rect x="{10-gap/2}" y="5" width="9" height="12" rx="2" fill="{color}" stroke="{dark}" stroke-width="1.5"/>'
         f'<path d="M{19-gap/2},8 h4 M{19-gap/2},14 h4" stroke="{dark}" stroke-width="2" stroke-linecap="round"/>'
         f'<rect x="{25+gap/2}" y="5" width="9" height="12" rx="2" fill="{color}" stroke="{dark}" stroke-width="1.5"/>'
         f'<path d="M{34+gap/2},11 H43" stroke="{dark}" stroke-width="2.6" stroke-linecap="round"/>')
    return s


add("IconPlugged", 22, 11, plug("#5ccf4a", "#217a18", -4), view="0 0 44 22")
add("IconUnplugged", 22, 11, plug("#d9dde1", "#8a2a22", 6) +
    '<path d="M21,3 l2,4 M21,19 l2,-4" stroke="#d42a20" stroke-width="1.6" stroke-linecap="round"/>', view="0 0 44 22")
add("Icon_Server", 16, 16, f'<defs>{grad("g", BLUE[0], BLUE[1])}</defs>' + server(BLUE, 3, 3, 26, 7, 3),
    view="0 0 32 32")
add("Icon_Locked_Grey", 16, 16,
    f'<defs>{grad("g", "#c4c9ce", "#7b8289")}</defs>'
    '<path d="M10,15 v-4 a6,6 0 0 1 12,0 v4" fill="none" stroke="#6b727a" stroke-width="3"/>'
    '<rect x="6" y="14" width="20" height="15" rx="3" fill="url(#g)" stroke="#5f666e" stroke-width="1.5"/>'
    '<circle cx="16" cy="20.5" r="2.2" fill="#4a5057"/><rect x="15" y="21" width="2" height="4.5" fill="#4a5057"/>',
    view="0 0 32 32")
add("Icon_DoubleArrow", 12, 12,
    '<path d="M4,5 l7,7 l-7,7 M12,5 l7,7 l-7,7" fill="none" stroke="#6b727a" stroke-width="2.8" stroke-linecap="round" stroke-linejoin="round"/>',
    view="0 0 24 24")
add("Icon_Menu_Server", 16, 16,
    f'<defs>{grad("g", "#8fd0ff", "#1f78d1")}</defs>'
    '<circle cx="16" cy="16" r="13" fill="url(#g)" stroke="#145aa0" stroke-width="1.5"/>'
    '<path d="M3,16 h26 M16,3 c-7,7 -7,19 0,26 M16,3 c7,7 7,19 0,26 M6,9 h20 M6,23 h20" fill="none" stroke="#fff" stroke-width="1.4" opacity="0.9"/>',
    view="0 0 32 32")
add("Icon_Menu_WebPage", 16, 16,
    f'<defs>{grad("g", "#ffffff", "#dde7f0")}</defs>'
    '<rect x="3" y="4" width="26" height="24" rx="2.5" fill="url(#g)" stroke="#5a6d80" stroke-width="1.5"/>'
    '<path d="M3,10 h26" stroke="#5a6d80" stroke-width="1.5"/><circle cx="7" cy="7" r="1.2" fill="#e0554a"/>'
    '<circle cx="11" cy="7" r="1.2" fill="#f2b630"/><circle cx="15" cy="7" r="1.2" fill="#4cb84a"/>'
    '<rect x="7" y="14" width="18" height="2.5" rx="1" fill="#2f7fd6"/><rect x="7" y="19" width="14" height="2" rx="1" fill="#9aa6b2"/>'
    '<rect x="7" y="23" width="16" height="2" rx="1" fill="#9aa6b2"/>', view="0 0 32 32")
add("Icon_Doc_Grey", 16, 16,
    f'<defs>{grad("g", "#ffffff", "#d7dbdf")}</defs>'
    '<path d="M7,3 h12 l7,7 v17 a2,2 0 0 1 -2,2 h-17 a2,2 0 0 1 -2,-2 v-22 a2,2 0 0 1 2,-2 z" fill="url(#g)" stroke="#7b8289" stroke-width="1.5" stroke-linejoin="round"/>'
    '<path d="M19,3 v5 a2,2 0 0 0 2,2 h5" fill="none" stroke="#7b8289" stroke-width="1.3"/>'
    '<path d="M9,15 h13 M9,19 h13 M9,23 h9" stroke="#9aa1a8" stroke-width="1.6" stroke-linecap="round"/>', view="0 0 32 32")
add("Icon_Screenshot", 16, 16,
    f'<defs>{grad("g", "#bfe3ff", "#5aa9e6")}</defs>'
    '<rect x="2.5" y="5" width="27" height="22" rx="2.5" fill="#fff" stroke="#4a6278" stroke-width="1.5"/>'
    '<rect x="5" y="8" width="22" height="16" rx="1" fill="url(#g)"/>'
    '<path d="M5,24 l7,-8 l5,5 l4,-3 l6,6 z" fill="#3f8f3a"/><circle cx="21" cy="12.5" r="2.2" fill="#ffd34a"/>',
    scales=S3, view="0 0 32 32")
add("Icon_YouTube", 16, 16,
    f'<defs>{grad("g", "#ff5a4f", "#cc1b12")}</defs>'
    '<rect x="2" y="7" width="28" height="19" rx="6" fill="url(#g)"/><path d="M13,11.5 l8,5 l-8,5 z" fill="#fff"/>',
    scales=S3, view="0 0 32 32")
add("Icon_Menu_License_Show", 16, 16,
    f'<defs>{grad("g", "#ffffff", "#e4e8ec")}{grad("s", "#ff8a7a", "#c8281d")}</defs>'
    '<rect x="5" y="2.5" width="20" height="26" rx="2" fill="url(#g)" stroke="#6b727a" stroke-width="1.5"/>'
    '<path d="M9,8 h12 M9,12 h12 M9,16 h8" stroke="#9aa1a8" stroke-width="1.6" stroke-linecap="round"/>'
    '<path d="M20,22 l-3,8 l3,-2 l2,3 l1,-8 z M24,22 l3,8 l-3,-2 l-2,3 l-1,-8 z" fill="#c8281d"/>'
    '<circle cx="22" cy="21" r="5" fill="url(#s)" stroke="#8f1a12" stroke-width="1"/>', view="0 0 32 32")
add("Icon_Menu_License_ResetPrefs", 16, 16,
    '<path d="M25.5,16 a9.5,9.5 0 1 1 -3,-7" fill="none" stroke="#2f7fd6" stroke-width="3.4" stroke-linecap="round"/>'
    '<path d="M24.5,3.5 v8 h-8 z" fill="#2f7fd6" stroke="#2f7fd6" stroke-width="1.5" stroke-linejoin="round"/>',
    view="0 0 32 32")


def star(fill, stroke, width=1.6, gid=None):
    import math
    pts = []
    for i in range(10):
        r = 21 if i % 2 == 0 else 9.2
        a = -math.pi / 2 + i * math.pi / 5
        pts.append(f"{23 + r*math.cos(a):.2f},{24 + r*math.sin(a):.2f}")
    return (f'<path d="M{" L".join(pts)} Z" fill="{fill}" stroke="{stroke}" stroke-width="{width}" '
            f'stroke-linejoin="round"/>')


add("Icon_Star_Rating_on", 23, 23, f'<defs>{grad("g", "#ffe066", "#f5a300")}</defs>' + star("url(#g)", "#c27c00"),
    scales=S3, view="0 0 46 46")
add("Icon_Star_Rating_blue", 23, 23, f'<defs>{grad("g", "#9ad2ff", "#2f86e0")}</defs>' + star("url(#g)", "#1f5fa8"),
    scales=S3, view="0 0 46 46")
add("Icon_Star_Rating_off", 23, 23, star("#f3f4f6", "#a7adb3", 2), scales=S3, view="0 0 46 46")
add("Btn_small_others", 26, 18,
    f'<defs>{grad("g", "#ffffff", "#dfe3e7")}{grad("k", "#c9ced3", "#7b8289")}</defs>'
    '<rect x="1" y="1" width="50" height="34" rx="7" fill="url(#g)" stroke="#9aa1a8" stroke-width="1.6"/>'
    f'<path d="{gear(19, 18, 11, 8, 8, 3.4)}" fill="url(#k)" fill-rule="evenodd" stroke="#5f666e" stroke-width="1.2"/>'
    '<path d="M35,15 h9 l-4.5,6 z" fill="#5f666e"/>', view="0 0 52 36")

# ------------------------------------------------------- application icon


def app_icon(plain):
    body = (f'<defs>{grad("bg", "#3aa0ff", "#0b4fb3")}{grad("box", "#ffd27a", "#e48a1c")}'
            f'{grad("top", "#ffe3a6", "#f2a640")}'
            '<filter id="big" x="-20%" y="-20%" width="140%" height="140%"><feDropShadow dx="0" dy="4" stdDeviation="4" flood-opacity="0.35"/></filter>'
            '</defs>'
            '<rect x="8" y="8" width="112" height="112" rx="26" fill="url(#bg)" filter="url(#big)"/>'
            '<ellipse cx="64" cy="30" rx="48" ry="20" fill="#fff" opacity="0.12"/>')
    if not plain:
        # A globe behind an open box: a web site taken home.
        body += ('<g opacity="0.9" fill="none" stroke="#bfe3ff" stroke-width="3">'
                 '<circle cx="64" cy="46" r="26"/><path d="M38,46 h52 M64,20 c-14,14 -14,38 0,52 M64,20 c14,14 14,38 0,52"/>'
                 '<path d="M43,33 h42 M43,59 h42"/></g>')
    body += ('<path d="M26,70 l38,-12 l38,12 v30 l-38,14 l-38,-14 z" fill="url(#box)" stroke="#9c5a0c" stroke-width="3" stroke-linejoin="round"/>'
             '<path d="M26,70 l38,14 l38,-14" fill="none" stroke="#9c5a0c" stroke-width="3" stroke-linejoin="round"/>'
             '<path d="M64,84 v30" stroke="#9c5a0c" stroke-width="3"/>'
             '<path d="M26,70 l-8,12 l38,14 l8,-12 z M102,70 l8,12 l-38,14 l-8,-12 z" fill="url(#top)" stroke="#9c5a0c" stroke-width="3" stroke-linejoin="round"/>')
    if not plain:
        body += ('<path d="M64,30 v34 M52,52 l12,13 l12,-13" fill="none" stroke="#fff" stroke-width="8" '
                 'stroke-linecap="round" stroke-linejoin="round"/>')
    return body


add("Icon_App_128x128", 128, 128, app_icon(False), scales=S3)
add("Icon_App_Default", 128, 128, app_icon(True), scales=S3)


def logo(text_color, mark):
    return (f'<defs>{grad("m", mark[0], mark[1])}</defs>'
            '<path d="M2,3 h7 l6,11 l6,-11 h7 l-10,17 h-6 z" fill="url(#m)"/>'
            f'<text x="31" y="15.5" font-family="DejaVu Sans, sans-serif" font-size="12.5" font-weight="bold" '
            f'letter-spacing="0.2" fill="{text_color}">Velmora</text>')


add("LogoVelmora", 90, 20, logo("#233240", ("#3aa0ff", "#0b4fb3")), scales=S3)
add("LogoVelmora_Inverted", 90, 20, logo("#f2f5f8", ("#8fd0ff", "#3aa0ff")), scales=S3)


def main():
    os.makedirs(OUT, exist_ok=True)
    index = []
    for name, (w, h, scales, body, view) in sorted(PICTURES.items()):
        svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{view}">'
               f'{body}</svg>\n')
        with open(os.path.join(OUT, name + ".svg"), "w") as f:
            f.write(svg)
        index.append(f"{name} {w} {h} {','.join(str(s) for s in scales)}")
    with open(os.path.join(OUT, "index.txt"), "w") as f:
        f.write("\n".join(index) + "\n")


if __name__ == "__main__":
    main()
