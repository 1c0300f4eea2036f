#!/usr/bin/env python3
"""scripts/check-layers on small trees: one clean tree it passes, and that tree with one fault
added for each rule it holds."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts', 'check-layers')

# Two subsystems named only in the build list, so the check has to read it from there.
CLEAN = {
    'CMakeLists.txt': 'set(TAMOR_SUBSYSTEMS alpha beta)\n',
    'platform/util/Clock.h': 'struct Clock {};\n',
    'platform/ui/ViewController.h': '#include <QObject>\nclass ViewController : public QObject {};\n',
    # Below the palette's layer a number is all there is.
    'platform/ui/Radio.h': 'struct Radio { static inline const QColor on{230, 0, 68}; };\n',
    'platform/plugins/engine/EngineView.h': '#include "platform/ui/ViewController.h"\n',
    'platform/plugins/engine/Engine.cpp': '#include "EngineView.h"\n#include "platform/util/Clock.h"\n',
    'net/Client.h': '#include <platform/util/Clock.h>\n',
    'kit/ui/Palette.h': ('#include <QColor>\nstruct Palette\n{\n'
                         '    static inline const QColor themeRed{230, 0, 68};\n'
                         '    static inline const QColor pageGrey = QColor::fromRgbF(0.969f, 0.973f, 0.973f);\n'
                         '};\n'),
    'core/base/PublicController.h': ('#include "platform/ui/ViewController.h"\n'
                                     'class PublicController : public ViewController {};\n'),
    'alpha/AlphaScreen.h': '#include "core/base/PublicController.h"\nclass AlphaScreen : public PublicController {};\n',
    'alpha/AlphaModel.h': 'struct AlphaModel {};\n',
    'alpha/AlphaRows.h': '#include "AlphaScreen.h"\n',  # a service that brings in its own screen
    'beta/BetaScreen.h': ('#include "alpha/AlphaModel.h"\n#include "core/base/PublicController.h"\n'
                          '#include "kit/ui/Palette.h"\n'
                          'class BetaScreen : public PublicController\n{\n'
                          '    struct Style { static inline const QColor text = Palette::pageGrey;\n'
                          '                   static inline const QColor line{1, 2, 3}; };\n'
                          '};\n'),
    'AppScreens.h': 'namespace AppScreens { void install(); }\n',
    'AppScreens.cpp': '#include "AppScreens.h"\n#include "alpha/AlphaScreen.h"\n#include "beta/BetaScreen.h"\n',
}

# name: (file added or replaced, its text, what the report names)
FAULTS = {
    'up include': ('kit/Widget.h', '#include "core/base/PublicController.h"\n', 'kit/Widget.h'),
    'up to the wiring': ('beta/Shell.cpp', '#include "AppScreens.h"\n', 'beta/Shell.cpp'),
    'later subsystem': ('alpha/AlphaRow.h', '#include "beta/BetaScreen.h"\n', 'alpha/AlphaRow.h'),
    'sideways screen': ('beta/Opener.cpp', '#include "alpha/AlphaScreen.h"\n', 'beta/Opener.cpp'),
    'screen through a service': ('beta/Rows.cpp', '#include "alpha/AlphaRows.h"\n', 'beta/Rows.cpp'),
    'angle-bracket up': ('net/Cache.h', '#include <kit/ui/Palette.h>\n', 'net/Cache.h'),
    'angle-bracket tail up': ('kit/Bar.h', '#include <PublicController.h>\n', 'kit/Bar.h'),
    'plugin above platform': ('platform/plugins/engine/Engine.cpp', '#include "net/Client.h"\n',
                              'platform/plugins/engine/Engine.cpp'),
    'plugin included': ('platform/ui/Web.cpp', '#include "platform/plugins/engine/EngineView.h"\n',
                        'platform/ui/Web.cpp'),
    'palette colour as ints': ('beta/Cell.cpp', 'void f(QPainter &p) { p.setBrush(QColor(0xe6, 0, 68)); }\n',
                               'beta/Cell.cpp:1'),
    'palette colour in a style table': (
        'alpha/AlphaStyle.h', 'struct AlphaStyle {\n  static inline const QColor page = '
        'QColor::fromRgbF(0.969f, 0.973f, 0.973f);\n};\n', 'alpha/AlphaStyle.h:2'),
    'palette colour as hex': ('core/Skin.cpp', 'const QColor red("#E60044");\n', 'core/Skin.cpp:1'),
    'palette colour in a style sheet': ('core/Bar.cpp', 'const char *sheet = "QWidget { background: #e60044; }";\n',
                                        'core/Bar.cpp:1'),
}


def run(tree):
    with tempfile.TemporaryDirectory() as root:
        for rel, text in tree.items():
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, 'w', encoding='utf-8') as f:
                f.write(text)
        return subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)


class CheckLayersTest(unittest.TestCase):
    def test_clean_tree_passes(self):
        result = run(CLEAN)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_each_fault_fails(self):
        for name, (rel, text, named) in FAULTS.items():
            with self.subTest(name):
                tree = dict(CLEAN)
                tree[rel] = text
                result = run(tree)
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                faults = result.stdout.splitlines()
                self.assertEqual(len(faults), 1, result.stdout)
                self.assertTrue(faults[0].startswith(named), faults[0])

    def test_subsystems_come_from_the_build_list(self):
        tree = dict(CLEAN)
        tree['CMakeLists.txt'] = 'set(TAMOR_SUBSYSTEMS beta alpha)\n'  # beta now comes first
        result = run(tree)
        self.assertEqual(result.returncode, 1)
        self.assertIn('beta/BetaScreen.h: includes "alpha/AlphaModel.h"', result.stdout)


if __name__ == '__main__':
    unittest.main()
