#!/usr/bin/env python3
"""Checks the rules of the library layout that the compiler cannot see.

One library, one folder: `sdk_<name>` is defined in sdk/<name>/, `app_<name>` in app/<name>/, and
`platform_<area>` keeps its sources in platform/<area>/ (platform/CMakeLists.txt defines the areas);
every other target of a library (its parts, test helpers and test binaries, named after it) is
defined inside that folder, so no library's folder holds another library.

Every library of the SDK and the application keeps its sources in topic folders; its public headers
are reached from above by name alone, so header names must be unique across both, and a public
header must include only public headers: an internal (_p.h) header, a test helper or a platform layer header included from
one would reach callers that cannot see it.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
TARGET = re.compile(r'\b(add_library|tarnelo_add_test)\(\s*([A-Za-z0-9_]+)(?:\s+([A-Z]+))?')
COMMENT = re.compile(r'#.*$', re.M)
LAYERS = ('sdk', 'app', 'platform')
# What a library is; OBJECT libraries are parts of one, and these suffixes name its helpers.
LIBRARY_KINDS = ('STATIC', 'SHARED', 'INTERFACE')
HELPER_SUFFIXES = ('_internal', '_testing')


def read_text(path):
    with open(path, encoding='utf-8') as f:
        return f.read()


def cmake_targets(root):
    """(target, kind or None, folder relative to root) of every library and test binary defined
    under the layers' folders."""
    for layer in LAYERS:
        for folder, _, files in os.walk(os.path.join(root, layer)):
            if 'CMakeLists.txt' not in files:
                continue
            text = COMMENT.sub('', read_text(os.path.join(folder, 'CMakeLists.txt')))
            for command, name, kind in TARGET.findall(text):
                yield name, kind if command == 'add_library' else None, os.path.relpath(folder, root)


def library_folder(name):
    layer, _, rest = name.partition('_')
    return f'{layer}/{rest}'


def inside(folder, parent):
    return folder == parent or folder.startswith(parent + '/')


def check_library_folders(root):
    targets = list(cmake_targets(root))
    libraries = {name for name, kind, folder in targets
                 if kind in LIBRARY_KINDS and name.startswith(tuple(layer + '_' for layer in LAYERS))
                 and not name.endswith(HELPER_SUFFIXES) and '/tests' not in '/' + folder}
    problems = []
    for name, _, folder in targets:
        owners = [library for library in libraries if name == library or name.startswith(library + '_')]
        where = f'{folder}/CMakeLists.txt'
        if not owners:
            problems.append(f'{where}: {name} is named after no library')
            continue
        owner = max(owners, key=len)
        home = library_folder(owner)
        if owner.startswith('platform_'):
            # The areas share platform/CMakeLists.txt; each keeps its files in its own folder.
            if not os.path.isdir(os.path.join(root, home)):
                problems.append(f'{where}: {name} has no folder {home}')
            if folder == 'platform':
                continue
        if inside(folder, home):
            continue
        hosts = [library for library in libraries if inside(folder, library_folder(library))]
        if hosts:
            host = max(hosts, key=lambda library: len(library_folder(library)))
            problems.append(f'{where}: {name} is defined inside the folder of {host} '
                            f'({library_folder(host)}); it belongs in {home}')
        else:
            problems.append(f'{where}: {name} is defined in {folder}; it belongs in {home}')
    return problems


def library_folders(root):
    for top in ('sdk', 'app'):
        for folder, _, files in os.walk(os.path.join(root, top)):
            if 'CMakeLists.txt' in files and 'tarnelo_library_headers(' in open(
                    os.path.join(folder, 'CMakeLists.txt'), encoding='utf-8').read():
                yield folder


def library_files(library):
    """The library's sources: its topic folders, without tests and without nested libraries."""
    for folder, subfolders, files in os.walk(library):
        subfolders[:] = [s for s in subfolders if s != 'tests'
                         and not os.path.exists(os.path.join(folder, s, 'CMakeLists.txt'))]
        for name in files:
            if name.endswith(('.h', '.cpp')):
                yield os.path.join(folder, name)


def main(root):
    problems = check_library_folders(root)
    headers = {}
    public = set()
    for library in library_folders(root):
        for path in library_files(library):
            relative = os.path.relpath(path, root)
            if os.path.dirname(path) == library:
                problems.append(f'{relative}: sits in the library folder, not in a topic folder')
            if not path.endswith('.h'):
                continue
            name = os.path.basename(path)
            if name in headers:
                problems.append(f'{relative}: same name as {headers[name]}')
            headers[name] = relative
            if not name.endswith('_p.h'):
                public.add(name)
    for name in sorted(public):
        text = open(os.path.join(root, headers[name]), encoding='utf-8').read()
        for included in INCLUDE.findall(text):
            if included not in public:
                problems.append(f'{headers[name]}: public header includes "{included}", '
                                'which is not a public library header')
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.getcwd()))
