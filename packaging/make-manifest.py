#!/usr/bin/env python3
"""Writes the release manifest the program checks for updates (latest.json).

  make-manifest.py --out FILE --version X.Y.Z [--notes TEXT]
                   --platform KEY URL SIGNATURE_FILE [--platform ...]

Each platform's entry is the installer's address and its whole minisign
signature file, as text.
"""
import argparse
import datetime
import json


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--notes", default="")
    parser.add_argument("--platform", nargs=3, action="append", required=True,
                        metavar=("KEY", "URL", "SIGNATURE_FILE"))
    args = parser.parse_args()
    now = datetime.datetime.now(datetime.timezone.utc).replace(microsecond=0)
    manifest = {
        "version": args.version,
        "pub_date": now.isoformat().replace("+00:00", "Z"),
        "platforms": {},
    }
    for key, url, signature_file in args.platform:
        with open(signature_file, encoding="utf-8") as signature:
            manifest["platforms"][key] = {"url": url, "signature": signature.read()}
    if args.notes:
        manifest["notes"] = args.notes
    with open(args.out, "w", encoding="utf-8") as out:
        json.dump(manifest, out, indent=2)
        out.write("\n")


if __name__ == "__main__":
    main()
