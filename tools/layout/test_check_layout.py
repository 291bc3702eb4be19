#!/usr/bin/env python3
"""The layout check's library-folder rule over small trees made for each case."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layout  # noqa: E402


def make_tree(root, cmake_lists):
    for folder, text in cmake_lists.items():
        os.makedirs(os.path.join(root, folder), exist_ok=True)
        with open(os.path.join(root, folder, 'CMakeLists.txt'), 'w', encoding='utf-8') as f:
            f.write(text)


SOUND = {
    'sdk/core': 'add_library(sdk_core STATIC a/a.cpp)\nadd_library(sdk_core_startup OBJECT a/b.cpp)\n',
    'sdk/core/tests': 'add_library(sdk_core_testing INTERFACE)\ntarnelo_add_test(sdk_core_tests SOURCES a.cpp)\n',
    'sdk/effects': 'add_library(sdk_effects INTERFACE)\n# add_library(sdk_gpu STATIC x.cpp)\n',
    'sdk/effects/report': 'tarnelo_add_test(sdk_effects_table_report SOURCES r.cpp)\n',
    'sdk/effects_framework': 'add_library(sdk_effects_framework STATIC a/a.cpp)\n',
    'platform': 'add_library(platform_fs STATIC fs/a.cpp)\nadd_library(platform_fs_testing INTERFACE)\n',
    'platform/fs': '',
    'app/common': 'add_library(app_common STATIC a/a.cpp)\n',
}


class LibraryFolderTest(unittest.TestCase):
    def problems(self, changes):
        tree = {**SOUND, **changes}
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, {folder: text for folder, text in tree.items() if text is not None})
            return check_layout.check_library_folders(root)

    def test_a_tree_of_one_folder_a_library_passes(self):
        self.assertEqual(self.problems({}), [])

    def test_each_misplaced_target_is_named_with_where_it_belongs(self):
        cases = [
            # A library inside another library's folder, and its tests with it.
            ({'sdk/effects_framework': None,
              'sdk/effects/framework': 'add_library(sdk_effects_framework STATIC a/a.cpp)\n',
              'sdk/effects/framework/tests': 'tarnelo_add_test(sdk_effects_framework_tests SOURCES a.cpp)\n'},
             ['sdk/effects/framework/CMakeLists.txt: sdk_effects_framework is defined inside the folder of '
              'sdk_effects (sdk/effects); it belongs in sdk/effects_framework',
              'sdk/effects/framework/tests/CMakeLists.txt: sdk_effects_framework_tests is defined inside the '
              'folder of sdk_effects (sdk/effects); it belongs in sdk/effects_framework']),
            # A folder that is not the library's name.
            ({'app/common': None, 'app/shared': 'add_library(app_common STATIC a/a.cpp)\n'},
             ['app/shared/CMakeLists.txt: app_common is defined in app/shared; it belongs in app/common']),
            # A part of one library defined in another's folder.
            ({'sdk/effects': 'add_library(sdk_effects INTERFACE)\nadd_library(sdk_effects_framework_startup OBJECT s.cpp)\n'},
             ['sdk/effects/CMakeLists.txt: sdk_effects_framework_startup is defined inside the folder of '
              'sdk_effects (sdk/effects); it belongs in sdk/effects_framework']),
            # A target named after no library.
            ({'sdk/core/tests': 'tarnelo_add_test(streaming_tests SOURCES a.cpp)\n'},
             ['sdk/core/tests/CMakeLists.txt: streaming_tests is named after no library']),
            # A platform area without a folder of its own.
            ({'platform': 'add_library(platform_fs STATIC fs/a.cpp)\nadd_library(platform_gl STATIC gl/a.cpp)\n'},
             ['platform/CMakeLists.txt: platform_gl has no folder platform/gl']),
        ]
        for changes, expected in cases:
            with self.subTest(expected=expected[0]):
                self.assertEqual(sorted(self.problems(changes)), sorted(expected))


if __name__ == '__main__':
    unittest.main()
