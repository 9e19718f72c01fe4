#!/usr/bin/env python3
"""Runs storage_bench and times Python's plistlib on the same 1 MB property list; prints ratios.

    python3 bench/storage/compare_plistlib.py build/<name>/bench/storage/storage_bench
"""
import json
import os
import plistlib
import subprocess
import sys
import tempfile
import timeit


def best_ms(fn, repeat=5):
    runs = timeit.repeat(fn, number=1, repeat=repeat)
    return min(runs) * 1000.0


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    bench = sys.argv[1]
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "bench.plist")
        env = dict(os.environ, KICKABOUT_BENCH_PLIST=path)
        out = subprocess.run([bench, "--benchmark_format=json", "--benchmark_min_time=0.2"],
                             env=env, check=True, capture_output=True, text=True).stdout
        ours = {b["name"]: b["real_time"] for b in json.loads(out)["benchmarks"]}  # ms
        size = os.path.getsize(path)
        with open(path, "rb") as f:
            data = f.read()
        doc = plistlib.loads(data)
        py_load = best_ms(lambda: plistlib.loads(data))
        py_dump = best_ms(lambda: plistlib.dumps(doc, sort_keys=False))

    print(f"file: {size / 1e6:.2f} MB, {len(doc)} root keys")
    print(f"{'operation':32} {'ours ms':>9} {'plistlib ms':>12} {'ratio':>7}")
    rows = [("load plain", "BM_LoadPlain", py_load),
            ("load enciphered", "BM_LoadEnciphered", py_load),
            ("save plain (bytes)", "BM_SavePlainBytes", py_dump),
            ("save enciphered (bytes)", "BM_SaveEncipheredBytes", py_dump),
            ("save enciphered (atomic file)", "BM_SaveEncipheredToFile", py_dump)]
    for label, name, py in rows:
        print(f"{label:32} {ours[name]:9.2f} {py:12.2f} {py / ours[name]:6.1f}x")


if __name__ == "__main__":
    main()
