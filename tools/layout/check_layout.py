#!/usr/bin/env python3
"""Checks the rules of the library layout that the compiler cannot see.

Every library of the SDK and the application keeps its sources in topic folders; its public headers
are reached from above by name alone, so header names must be unique across both, and a public
header must include only public headers: an internal (_p.h) header, a test helper or a platform layer header included from
one would reach callers that cannot see it.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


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
    problems = []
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
