"""Lists what the given CMake files, presets and end-to-end tests use from
the system, one "name file" a line: the languages, packages, imported targets
and programs of the CMake files, the generator and compilers of the configure
presets, and the programs that the tests start (subprocess.run and Popen) or
look for (shutil.which)."""

import ast
import json
import re
import sys

CMAKE = [
    (r"LANGUAGES (\w+)", None),
    (r"find_package\((\w+)", None),
    (r"find_program\(\w+ ([\w.+-]+)", None),
    (r"\b(\w+::\w+)", None),
    (r"\$\{CMAKE_COMMAND\}", "cmake"),
    (r"SHLIBDEPS ON", "dpkg-shlibdeps"),
    # A toolchain file's compilers and the emulator that runs what they build.
    (r"set\(CMAKE_(?:C|CXX|RC)_COMPILER ([\w.+-]+)\)", None),
    (r"set\(CMAKE_CROSSCOMPILING_EMULATOR ([\w.+-]+)\)", None),
]

uses = {}
for path in sys.argv[1:]:
    text = open(path, encoding="utf-8").read()
    if path.endswith(".json"):
        for preset in json.loads(text)["configurePresets"]:
            compiler = preset.get("cacheVariables", {}).get("CMAKE_CXX_COMPILER")
            for name in (preset.get("generator"), compiler):
                if name:
                    uses.setdefault(name, path)
    elif path.endswith(".py"):
        for call in ast.walk(ast.parse(text)):
            if isinstance(call, ast.Call) and call.args and getattr(call.func, "attr", "") in ("run", "Popen", "which"):
                first = call.args[0]
                if isinstance(first, ast.List) and first.elts:
                    first = first.elts[0]
                if isinstance(first, ast.Constant) and isinstance(first.value, str):
                    uses.setdefault(first.value, path)
    else:
        for pattern, name in CMAKE:
            for match in re.finditer(pattern, text):
                uses.setdefault(name or match.group(1), path)

for name, path in sorted(uses.items()):
    print(name, path)
