# SPDX-License-Identifier: MIT
"""The commands in README.md and doc/*.md, each as its block's mark says: "ci" runs here, in the
build under test, or is one of .ci/run's stages; "by-hand" is checked with bash -n, its
program must exist and the files it names must be there; "syntax" only has its files checked.
A command written inline in the text has its syntax and its files checked, and a script of the
repository that starts it must be there. Prints each fault and exits 1 if there is one.

Usage: test_docs_commands.py SOURCE_DIR BUILD_DIR"""

import os
import re
import shlex
import shutil
import signal
import subprocess
import sys
from pathlib import Path

MARKS = {"ci", "by-hand", "syntax"}
COMMAND_LANGUAGES = {"sh", "bat"}
# Programs that start an inline command besides the repository's own scripts.
INLINE_PROGRAMS = {"ctest", "cmake"}
REPOSITORY_PROGRAM_FOLDERS = ("scripts/", ".ci/")
CI_COMMAND_TIMEOUT = 120


class Docs:
    def __init__(self, source, build):
        self.source = source
        self.build = build
        self.faults = []
        self.checked = 0

    def fault(self, where, message):
        self.faults.append(f"{where}: {message}")

    # The build folder the notes call "build" is the one under test.
    def in_build(self, text):
        return re.sub(r"(^|[\s=])build(?=/|\s|$)", lambda m: m.group(1) + str(self.build), text)

    def ci_stages(self):
        script = (self.source / ".ci" / "run").read_text()
        return {tuple(shlex.split(match.group(1), comments=True))
                for match in re.finditer(r'^stage "[^"]*" (.+)$', script, re.MULTILINE)}

    def check_syntax(self, where, command):
        result = subprocess.run(["bash", "-n", "-c", command], capture_output=True, text=True)
        if result.returncode != 0:
            self.fault(where, f"not valid shell: {command!r}: {result.stderr.strip()}")

    def words(self, where, command, quiet=False):
        try:
            return shlex.split(command, comments=True)
        except ValueError as error:
            if not quiet:
                self.fault(where, f"cannot split {command!r}: {error}")
            return []

    # The words after the environment's assignments: the program, then its arguments.
    @staticmethod
    def program_and_arguments(words):
        while words and re.match(r"^[A-Za-z_][A-Za-z0-9_]*=", words[0]):
            words = words[1:]
        return words

    def path(self, name):
        if name.startswith("/"):
            return Path(name)
        return Path(self.in_build(name)) if name.startswith("build/") else self.source / name

    def check_files(self, where, words):
        for word in words:
            value = word.split("=", 1)[1] if word.startswith("-") and "=" in word else word
            if "/" not in value or value.startswith("/") or re.search(r"[<>$*:\\]", value):
                continue
            if not self.path(value).exists():
                self.fault(where, f"names {value}, which is not there")

    def check_program(self, where, words):
        program = words[0]
        if "/" in program:
            if not os.access(self.path(program), os.X_OK):
                self.fault(where, f"{program} is not an executable file")
        elif shutil.which(program) is None:
            self.fault(where, f"no program {program} on PATH")

    # A stage of CI's own is not run here: that would run CI inside one of its tests.
    def run(self, where, words, command):
        if tuple(words) in self.ci_stages():
            return
        with subprocess.Popen(["bash", "-euo", "pipefail", "-c", self.in_build(command)],
                              cwd=self.source, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              text=True, start_new_session=True) as process:
            try:
                output, _ = process.communicate(timeout=CI_COMMAND_TIMEOUT)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.communicate()
                self.fault(where, f"still running after {CI_COMMAND_TIMEOUT} s: {command!r}")
                return
        if process.returncode != 0:
            self.fault(where, f"exit status {process.returncode}: {command!r}\n{output[-4000:]}")

    def check_command(self, where, mark, language, command):
        self.checked += 1
        words = self.program_and_arguments(self.words(where, command))
        if not words:
            return
        if language == "sh":
            self.check_syntax(where, command)
        self.check_files(where, words[1:])
        if mark in ("by-hand", "ci"):
            self.check_program(where, words)
        if mark == "ci":
            self.run(where, self.words(where, command), command)

    def check_inline(self, where, span):
        words = self.program_and_arguments(self.words(where, span, quiet=True))
        if not words:
            return
        program = words[0]
        # A test's file named alone is a reference, not a command.
        runs_a_test_file = len(words) > 1 and program.endswith((".sh", ".py"))
        if program.startswith(REPOSITORY_PROGRAM_FOLDERS) or program in INLINE_PROGRAMS or \
                runs_a_test_file:
            self.checked += 1
            self.check_syntax(where, span)
            self.check_files(where, words[1:])
            if "/" in program:
                self.check_program(where, words)

    def check_file(self, path):
        lines = path.read_text().splitlines()
        name = path.relative_to(self.source)
        block = None  # (language, mark, first line, its lines so far)
        text = []
        before = []  # the paragraph before the blank line, if there was one
        previous_blank = True
        for number, line in enumerate(lines, 1):
            where = f"{name}:{number}"
            if line.startswith("```"):
                if block is None:
                    info = line[3:].split()
                    language = info[0] if info else ""
                    mark = info[1] if len(info) > 1 else ""
                    if not language:
                        self.fault(where, "a block without a language (text, sh, bat)")
                    elif language in COMMAND_LANGUAGES and mark not in MARKS:
                        self.fault(where, f"a block of commands marked neither {sorted(MARKS)}")
                    block = (language, mark, number, [])
                else:
                    self.check_block(name, block)
                    block = None
                continue
            if block is not None:
                block[3].append(line)
                continue
            if line.startswith("    ") and previous_blank and not text_is_list(before):
                self.fault(where, "an indented block: fence it and mark its commands")
            previous_blank = not line.strip()
            if previous_blank:
                self.check_spans(name, text)
                before = [line for _, line in text] or before
                text = []
            else:
                text.append((number, line))
        self.check_spans(name, text)

    def check_block(self, name, block):
        language, mark, first, lines = block
        if language not in COMMAND_LANGUAGES or mark not in MARKS:
            return
        # One command per line, continued by a trailing backslash (a caret in bat).
        continuation = "\\" if language == "sh" else "^"
        command, start = "", first + 1
        for offset, line in enumerate(lines):
            if not command:
                start = first + 1 + offset
            if line.rstrip().endswith(continuation):
                command += line.rstrip()[:-1] + " "
                continue
            command += line
            if command.strip():
                self.check_command(f"{name}:{start}", mark, language, command)
            command = ""

    # paragraph: its lines, each with its number.
    def check_spans(self, name, paragraph):
        if not paragraph:
            return
        joined = "\n".join(line for _, line in paragraph)
        for match in re.finditer(r"`([^`]+)`", joined):
            number = paragraph[joined.count("\n", 0, match.start())][0]
            self.check_inline(f"{name}:{number}", match.group(1).replace("\n", " "))


def text_is_list(paragraph):
    """True where the paragraph before an indented line is a list, whose items it continues."""
    return any(re.match(r"^\s*([-*]|\d+\.)\s", line) for line in paragraph)


def main():
    source, build = Path(sys.argv[1]).resolve(), Path(sys.argv[2]).resolve()
    docs = Docs(source, build)
    for path in [source / "README.md", *sorted((source / "doc").glob("*.md"))]:
        docs.check_file(path)
    for fault in docs.faults:
        print(fault)
    print(f"{docs.checked} commands checked, {len(docs.faults)} faults")
    return 1 if docs.faults or docs.checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
