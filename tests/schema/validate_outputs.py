#!/usr/bin/python3
"""Runs pruhomat-decode and pruhomat-encode with --json and validates every object they print
against the JSON Schemas installed with them (share/pruhomat/schema/ of an install), with
Debian's python3-jsonschema.

    validate_outputs.py SCHEMA_DIR DECODE ENCODE readme README
    validate_outputs.py SCHEMA_DIR DECODE ENCODE refusals
    validate_outputs.py SCHEMA_DIR DECODE ENCODE corpora CORPUS_DIR

readme: every terminal example of the README that calls a command, run with --json added to the
command whose output it shows; refusals: every kind of refusal of both commands, once on the
command line and once as a list line; corpora: the fuzz targets' starting inputs, run the way
each target runs them.
"""

import json
import os
import pathlib
import re
import subprocess
import sys
import tempfile

import jsonschema

BASE = "https://pruhomat.example.org/schema/1/"
NAMES = ["defs", "colour-reading", "smd-reading", "encoding", "smd-encoding", "refusal",
         "list-line"]


def load_schemas(folder):
    """The installed schemas by name, each checked as a schema, and a validator for each that
    resolves references among them."""
    store = {}
    for name in NAMES:
        path = pathlib.Path(folder) / f"{name}.schema.json"
        schema = json.loads(path.read_text(encoding="utf-8"))
        jsonschema.Draft202012Validator.check_schema(schema)
        if schema.get("$id") != BASE + path.name:
            raise SystemExit(f"{path}: $id is {schema.get('$id')!r}, not {BASE + path.name!r}")
        store[schema["$id"]] = schema
    try:
        from referencing import Registry, Resource  # jsonschema 4.18 and later

        registry = Registry().with_resources(
            (uri, Resource.from_contents(schema)) for uri, schema in store.items())
        make = lambda schema: jsonschema.Draft202012Validator(schema, registry=registry)
    except ImportError:
        make = lambda schema: jsonschema.Draft202012Validator(
            schema, resolver=jsonschema.RefResolver.from_schema(schema, store=store))
    return {name: make(store[BASE + f"{name}.schema.json"]) for name in NAMES}


class Checker:
    def __init__(self, schema_dir, decode, encode):
        self.validators = load_schemas(schema_dir)
        self.decode = decode
        self.encode = encode
        self.failures = 0
        self.objects = 0

    def fail(self, where, text):
        self.failures += 1
        print(f"FAIL: {where}\n{text}", file=sys.stderr)

    def validate(self, where, text, kinds):
        """Each line of text is one object that one of the schemas `kinds` accepts, a list line
        (with "line") the list-line schema as well. Returns the objects."""
        objects = []
        for number, line in enumerate(text.splitlines(), 1):
            try:
                value = json.loads(line)
            except json.JSONDecodeError as error:
                self.fail(f"{where}, output line {number}", f"not JSON ({error}): {line!r}")
                continue
            # One of the schemas the run can answer with accepts it; a list line the list-line
            # schema too.
            errors = {name: sorted(self.validators[name].iter_errors(value), key=str)
                      for name in kinds}
            if all(errors.values()):
                self.fail(f"{where}, output line {number}", "\n".join(
                    f"  schema {name}: {e.json_path}: {e.message}"
                    for name, found in errors.items() for e in found[:4]) + f"\n  object: {line}")
            if isinstance(value, dict) and "line" in value:
                for e in sorted(self.validators["list-line"].iter_errors(value), key=str)[:4]:
                    self.fail(f"{where}, output line {number}, schema list-line",
                              f"  {e.json_path}: {e.message}\n  object: {line}")
            objects.append(value)
            self.objects += 1
        return objects

    def run(self, binary, args, stdin=b""):
        done = subprocess.run([binary] + args, input=stdin, capture_output=True,
                              env={**os.environ, "LC_ALL": "C.UTF-8"})
        return done.returncode, done.stdout.decode("utf-8", "strict"), done.stderr

    def kinds(self, command, args):
        """The schemas one run can answer with: its object, or a refusal."""
        asked = args[:args.index("--")] if "--" in args else args
        smd = "--smd" in asked
        if command == "decode":
            return ["smd-reading" if smd else "colour-reading", "refusal"]
        return ["smd-encoding" if smd else "encoding", "refusal"]


def readme(checker, path):
    """The README's terminal examples, each with --json given to the command whose output the
    example shows (a command substituted into another one's arguments stays as it is)."""
    folder = tempfile.mkdtemp()
    for name, binary in (("pruhomat-decode", checker.decode), ("pruhomat-encode", checker.encode)):
        os.symlink(binary, os.path.join(folder, name))
    examples = 0
    for text in pathlib.Path(path).read_text(encoding="utf-8").splitlines():
        if not text.startswith("    $ ") or not re.search(r"pruhomat-(de|en)code", text):
            continue
        command = re.sub(r"[^ $()]*/(pruhomat-(de|en)code)", r"\1", text[len("    $ "):])
        command = command.replace("2>&1", "2>/dev/null")
        # The outer command, not one inside $( ... ).
        shown = re.sub(r"(?<!\$\()\b(pruhomat-(de|en)code)\b", r"\1 --json", command, count=1)
        done = subprocess.run(["bash", "-c", shown], capture_output=True, cwd=folder,
                              env={**os.environ, "PATH": f"{folder}:{os.environ['PATH']}"})
        out = done.stdout.decode("utf-8")
        json_lines = "\n".join(l for l in out.splitlines() if l.startswith("{"))
        words = shown.split()
        at = next(i for i, w in enumerate(words) if re.fullmatch(r"pruhomat-(de|en)code", w))
        kinds = checker.kinds(words[at][len("pruhomat-"):], words[at + 1:])
        if not json_lines:
            checker.fail(f"README: {shown}", f"prints no JSON object:\n{out}")
        checker.validate(f"README: {shown}", json_lines, kinds)
        examples += 1
    if examples == 0:
        checker.fail("README", "has no terminal example of the commands")
    return examples


# Every kind of refusal: (command, arguments, what the refusal names, the status).
REFUSALS = [
    ("decode", ["--smd", "999Z"], ["code"], 1),
    ("decode", ["--smd", "12"], ["code"], 1),
    ("encode", ["4k75"], ["value"], 1),
    ("encode", ["0R001"], ["value"], 1),
    ("encode", ["1000G"], ["value"], 1),
    ("encode", ["--tolerance", "3", "4k7"], ["tolerance"], 1),
    ("encode", ["--tolerance", "3", "4k75"], ["value", "tolerance"], 1),
    ("encode", ["--bands", "6", "--tc", "20", "4k7"], ["temperatureCoefficient"], 1),
    ("encode", ["--smd", "1k234"], ["value"], 1),
]
# List lines that are refused: (command, options, the line, what).
LINE_REFUSALS = [
    ("decode", [], "Hnědá Černá", "bands"),
    ("decode", [], "Hnědá Černá Červená Hnědá Hnědá Hnědá Hnědá", "bands"),
    ("decode", [], "Červená", "bands"),
    ("decode", [], "x" * 70000, "line"),
    ("decode", ["--smd"], "4R7K", "code"),
    ("encode", [], "4x7", "value"),
    ("encode", [], "-4k7", "value"),
    ("encode", [], "4k75", "value"),
    ("encode", ["--tolerance", "x"], "4k7", "tolerance"),
    ("encode", ["--tc", "x"], "4k7", "temperatureCoefficient"),
    ("encode", ["--smd"], "1k234", "value"),
]


def refusals(checker):
    binary = {"decode": checker.decode, "encode": checker.encode}
    for command, args, what, status in REFUSALS:
        where = f"pruhomat-{command} --json {' '.join(args)}"
        code, out, _ = checker.run(binary[command], ["--json"] + args)
        if code != status:
            checker.fail(where, f"exit status {code}, not {status}")
        objects = checker.validate(where, out, ["refusal"])
        if [r.get("what") for o in objects for r in o.get("refused", [])] != what:
            checker.fail(where, f"refuses {out!r}, not {what}")
    for command, args, line, what in LINE_REFUSALS:
        where = f"pruhomat-{command} --json {' '.join(args)} - <<< {line[:40]!r}"
        stdin = f"Žlutá Fialová Červená Zlatá\n{line}\n" if command == "decode" and not args \
            else f"{line}\n"
        code, out, _ = checker.run(binary[command], ["--json"] + args + ["-"], stdin.encode())
        objects = checker.validate(where, out, checker.kinds(command, args))
        refused = [o for o in objects if "refused" in o]
        if len(refused) != 1 or [r["what"] for r in refused[0]["refused"]] != [what]:
            checker.fail(where, f"refuses {out!r}, not [{what}]")
        if code == 0:
            checker.fail(where, "exit status 0")


def corpora(checker, folder):
    """The fuzz targets' starting inputs, run as each target runs them."""
    folder = pathlib.Path(folder)
    runs = 0
    for path in sorted((folder / "decode_args").iterdir()):
        args = [a.decode("utf-8", "surrogateescape") for a in path.read_bytes().split(b"\0")]
        args = [] if args == [""] else args
        code, out, _ = checker.run(checker.decode, ["--json"] + args)
        if code != 2 and "--help" not in args and "-h" not in args and "--version" not in args:
            checker.validate(f"decode_args/{path.name}", out, checker.kinds("decode", args))
            runs += 1
    for path in sorted((folder / "encode_value").iterdir()):
        value = path.read_bytes()
        if b"\0" in value:
            continue
        value = value.decode("utf-8", "surrogateescape")
        for options in ([], ["--bands", "5"], ["--bands", "6"], ["--smd"]):
            args = ["--json"] + options + ["--", value]
            code, out, _ = checker.run(checker.encode, args)
            if code != 2:
                checker.validate(f"encode_value/{path.name} {options}", out,
                                 checker.kinds("encode", options))
                runs += 1
    for path in sorted((folder / "smd").iterdir()):
        code = path.read_bytes()
        if b"\0" in code:
            continue
        args = ["--json", "--smd", "--", code.decode("utf-8", "surrogateescape")]
        status, out, _ = checker.run(checker.decode, args)
        if status != 2:
            checker.validate(f"smd/{path.name}", out, ["smd-reading", "refusal"])
            runs += 1
    for path in sorted((folder / "list_lines").iterdir()):
        data = path.read_bytes()
        if not data:
            continue
        # As the target reads its first byte: decode colours, decode codes, encode values.
        for command, options in (("decode", []), ("decode", ["--smd"]), ("encode", [])):
            binary = checker.decode if command == "decode" else checker.encode
            _, out, _ = checker.run(binary, ["--json"] + options + ["-"], data[1:])
            objects = checker.validate(f"list_lines/{path.name} {command} {options}", out,
                                       checker.kinds(command, options))
            if any("line" not in o for o in objects):
                checker.fail(f"list_lines/{path.name}", "an object without its line")
            runs += 1
    return runs


def main(argv):
    if len(argv) < 5:
        raise SystemExit(__doc__)
    checker = Checker(argv[1], argv[2], argv[3])
    if argv[4] == "readme":
        readme(checker, argv[5])
    elif argv[4] == "refusals":
        refusals(checker)
    elif argv[4] == "corpora":
        corpora(checker, argv[5])
    else:
        raise SystemExit(__doc__)
    print(f"{argv[4]}: {checker.objects} objects validated, {checker.failures} failures")
    if checker.objects == 0:
        checker.fail(argv[4], "no object was validated")
    return 1 if checker.failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
