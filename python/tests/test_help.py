"""What help() shows: the signature with turnwise-calc's options as keywords, their texts from
turnwise-calc --help, and the type stub beside the module with every field and keyword."""

import json
import pathlib
import pydoc

import turnwise


def test_help_shows_every_option_and_keyword():
    for function in (turnwise.inductance, turnwise.windings):
        shown = pydoc.render_doc(function, renderer=pydoc.plaintext)
        for key, option in turnwise.OPTIONS.items():
            assert f"{key}=" in shown and option["usage"] in shown and option["help"][:40] in shown, key
        for key in ("reference=True", "rf=True", "threads=None", "json.loads"):
            assert key in shown, key
    assert "json" not in turnwise.OPTIONS and "csv" not in turnwise.OPTIONS  # output formats are no keywords


def test_stub_has_every_field_and_keyword():
    stub = (pathlib.Path(turnwise.__file__).parent / "__init__.pyi").read_text()
    for field in json.loads(turnwise._turnwise.schema())["fields"]:
        assert f"    {field['name']}: " in stub, field["name"]
    for key in turnwise.OPTIONS:
        assert f"{key}: " in stub, key
    assert (pathlib.Path(turnwise.__file__).parent / "py.typed").exists()
