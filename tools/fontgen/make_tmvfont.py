#!/usr/bin/python3
"""Builds the icon font src/resources/fonts/tmvfont-Regular.ttf.

The app draws its icons as ordinary characters in the family "tmvfont-Regular":
each character below is given a Font Awesome 4.7 glyph (SIL OFL 1.1, from
Debian's fonts-font-awesome). The font keeps a normal blank and carries no
CJK, so mixed titles such as "ƒ 签到" fall back to the system font for Chinese.

The build does not run this script; the generated .ttf is committed. Run it
again (with python3-fontforge installed) after changing GLYPHS:

    /usr/bin/python3 tools/fontgen/make_tmvfont.py
"""

import os
import re
import sys

import fontforge

FA_TTF = "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf"
FA_CSS = "/usr/share/fonts-font-awesome/css/font-awesome.css"
FA_COPYRIGHT = "/usr/share/doc/fonts-font-awesome/copyright"
FAMILY = "tmvfont-Regular"
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                   "..", "..", "src", "resources", "fonts", FAMILY + ".ttf")

# (code point, Font Awesome 4.7 name, what the app uses it for)
GLYPHS = [
    (0x003C, "fa-chevron-left", "back"),
    (0x003E, "fa-chevron-right", "disclosure"),
    (0x004E, "fa-bars", "drawer menu"),
    (0x004D, "fa-pencil-square-o", "compose"),
    (0x0070, "fa-share-alt", "share (bar button)"),
    (0x0072, "fa-share-square-o", "share (bottom bar)"),
    (0x002B, "fa-plus", "add"),
    (0x00F8, "fa-times", "close / remove"),
    (0x00E6, "fa-check", "chosen row tick"),
    (0x2013, "fa-caret-down", "drop-down closed"),
    (0x003F, "fa-caret-up", "drop-down open"),
    (0x00B4, "fa-angle-down", "choice box arrow"),
    (0x00D4, "fa-search", "search"),
    (0x0054, "fa-search", "search box"),
    (0x006B, "fa-lock", "password / private"),
    (0x0055, "fa-mobile", "phone number"),
    (0x006C, "fa-cog", "settings"),
    (0x00CF, "fa-home", "home tab normal"),
    (0x00C1, "fa-home", "home tab selected"),
    (0x00CC, "fa-play-circle-o", "videos tab normal"),
    (0x00CB, "fa-play-circle", "videos tab selected"),
    (0x00D3, "fa-comments-o", "circles tab normal"),
    (0x00C8, "fa-comments", "circles tab selected"),
    (0x00CD, "fa-search", "discover tab selected (emboldened)"),
    (0xF8FF, "fa-user-o", "me tab normal"),
    (0x00CE, "fa-user", "me tab selected"),
    (0x2014, "fa-bell-o", "messages"),
    (0x02DA, "fa-shopping-bag", "points shop"),
    (0x00B8, "fa-list-alt", "points rules"),
    (0x02DD, "fa-diamond", "level rights"),
    (0x02DB, "fa-user-plus", "invitation"),
    (0x0192, "fa-calendar-check-o", "daily sign-in"),
    (0x201C, "fa-id-card-o", "personal information"),
    (0x201D, "fa-picture-o", "personal album"),
    (0x2018, "fa-comments-o", "my circles"),
    (0x2019, "fa-film", "my videos"),
    (0x00F7, "fa-plus-circle", "circles I created"),
    (0x2039, "fa-calendar", "activities I joined"),
    (0x02DC, "fa-paint-brush", "skin chooser"),
    (0x0069, "fa-heart-o", "follows"),
    (0x006A, "fa-users", "fans"),
    (0x0067, "fa-bookmark-o", "favourites"),
    (0x0041, "fa-thumbs-o-up", "like"),
    (0x0042, "fa-commenting-o", "comment"),
    (0x00FF, "fa-ellipsis-h", "more"),
    (0x0044, "fa-ellipsis-v", "slide out action bar"),
    (0x2248, "fa-thumbs-o-up", "like count"),
    (0x2206, "fa-comment-o", "comment count"),
    (0x0065, "fa-star-half-o", "raters"),
    (0x20AC, "fa-map-marker", "place"),
    (0x005F, "fa-play", "video cover play mark"),
    (0x00C0, "fa-reply", "reply"),
    (0x201E, "fa-star-o", "collect"),
    (0x005B, "fa-star", "collected"),
    (0x2126, "fa-trash-o", "delete"),
    (0x2030, "fa-flag-o", "report"),
    (0x203A, "fa-exclamation-triangle", "report an error"),
    (0x00C3, "fa-picture-o", "picture / album"),
    (0x00D5, "fa-camera", "camera"),
    (0x0153, "fa-microphone", "voice record"),
    (0x0152, "fa-video-camera", "video"),
    (0x0034, "fa-microphone", "voice-mode toggle"),
    (0x006D, "fa-paper-plane-o", "where to post"),
    (0x00AF, "fa-video-camera", "add a video"),
    (0x00A8, "fa-play", "play"),
    (0x2260, "fa-pause", "pause"),
    (0x2264, "fa-expand", "enter full screen"),
    (0x2265, "fa-compress", "leave full screen"),
    (0x0040, "fa-heart", "like / follow user"),
    (0x0178, "fa-map-pin", "name card place"),
    (0x00B7, "fa-mars", "male"),
    (0x2021, "fa-venus", "female"),
    (0x02D9, "fa-venus-mars", "all / unknown sex"),
    (0x222B, "fa-file-text-o", "objective test paper"),
    (0x005E, "fa-pencil", "subjective test paper"),
    (0x004A, "fa-check-circle", "test done"),
    (0xE601, "fa-tasks", "task"),
]

# Characters drawn heavier than their source glyph, by this many font units.
EMBOLDEN = {0x00CD: 90}

# Width of U+0020 as a fraction of the em: an ordinary word space.
SPACE_WIDTH = 0.25


def fa_codepoints(css_path):
    """Maps every "fa-name" of the stylesheet to its code point."""
    css = open(css_path, encoding="utf-8").read()
    names = {}
    for selectors, code in re.findall(r"((?:\.fa-[\w-]+:before,?\s*)+)\{\s*content:\s*\"\\([0-9a-f]+)\"", css):
        for name in re.findall(r"\.(fa-[\w-]+):before", selectors):
            names[name] = int(code, 16)
    return names


def ofl_text(copyright_path):
    """The OFL paragraph of the Debian copyright file, kept with the derived font."""
    try:
        text = open(copyright_path, encoding="utf-8").read()
    except OSError:
        return "SIL Open Font License 1.1"
    m = re.search(r"^License: OFL-1\.1\n((?: .*\n?)+)", text, re.M)
    if not m:
        return "SIL Open Font License 1.1"
    lines = [line[1:] for line in m.group(1).splitlines()]
    return "\n".join("" if line == "." else line for line in lines)


def build():
    names = fa_codepoints(FA_CSS)
    missing = [name for _, name, _ in GLYPHS if name not in names]
    if missing:
        sys.exit("unknown Font Awesome names: " + ", ".join(missing))

    src = fontforge.open(FA_TTF)
    font = fontforge.font()
    font.encoding = "UnicodeFull"
    font.em = src.em
    font.ascent = src.ascent
    font.descent = src.descent
    for attr in ("os2_winascent", "os2_windescent", "os2_typoascent", "os2_typodescent",
                 "os2_typolinegap", "hhea_ascent", "hhea_descent", "hhea_linegap"):
        setattr(font, attr, getattr(src, attr))
    for attr in ("os2_winascent_add", "os2_windescent_add", "os2_typoascent_add",
                 "os2_typodescent_add", "hhea_ascent_add", "hhea_descent_add"):
        setattr(font, attr, False)

    font.familyname = FAMILY
    font.fontname = FAMILY
    font.fullname = FAMILY
    font.weight = "Regular"
    font.version = "1.0"
    font.copyright = ("Icon glyphs from Font Awesome 4.7 by Dave Gandy, "
                      "licensed under the SIL Open Font License 1.1.")
    lang = "English (US)"
    font.appendSFNTName(lang, "Family", FAMILY)
    font.appendSFNTName(lang, "SubFamily", "Regular")
    font.appendSFNTName(lang, "License", ofl_text(FA_COPYRIGHT))
    font.appendSFNTName(lang, "License URL", "https://openfontlicense.org")

    # The notdef glyph comes first; a blank renders as an ordinary space.
    font.createChar(-1, ".notdef").width = src.em // 2
    font.createChar(0x20, "space").width = int(src.em * SPACE_WIDTH)

    for code, name, _ in GLYPHS:
        src.selection.select(names[name])
        src.copy()
        font.selection.select(code)
        font.paste()
        glyph = font[code]
        glyph.glyphname = "uni%04X" % code
        if code in EMBOLDEN:
            keep = glyph.width
            glyph.changeWeight(EMBOLDEN[code])
            glyph.width = keep
        glyph.removeOverlap()
        glyph.correctDirection()

    out = os.path.normpath(OUT)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    font.generate(out, flags=("opentype", "omit-instructions"))
    print("wrote %s (%d glyphs)" % (out, len(GLYPHS)))


if __name__ == "__main__":
    build()
