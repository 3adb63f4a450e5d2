#!/usr/bin/env python3
"""Times two commands as whole processes, in turn (A B A B ...), after a warm-up run of
each; prints each one's median wall time, processor time (user + system) and peak
memory, and the medians of the ratios A/B taken pair by pair, which hold when the
machine's speed drifts during the runs. On a busy machine the processor time is the
steadier figure: waiting for the processor counts in wall time only.

    pares.py [-n RUNS] [--nombre TEXT] 'COMMAND A' 'COMMAND B'

Each command is one string split as a shell splits words; its output is thrown away.
"""
import argparse
import os
import shlex
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from tiempo import correr  # noqa: E402  (bench/tiempo.py)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("-n", type=int, default=11, help="counted runs of each command (default 11)")
    p.add_argument("--nombre", default="", help="a label for the printed line")
    p.add_argument("a")
    p.add_argument("b")
    args = p.parse_args()
    a, b = shlex.split(args.a), shlex.split(args.b)
    for argv in (a, b):
        _, _, _, rc = correr(argv)   # warm-up: files in the page cache, fonts loaded
        if rc != 0:
            print(f"{argv[0]}: exit status {rc} in the warm-up run", file=sys.stderr)
    ta, tb, ca, cb, ma, mb, razones, razonesCpu, codigos = [], [], [], [], [], [], [], [], set()
    for _ in range(args.n):
        pa, cpua, mema, ra = correr(a)
        pb, cpub, memb, rb = correr(b)
        ta.append(pa)
        tb.append(pb)
        ca.append(cpua)
        cb.append(cpub)
        ma.append(mema)
        mb.append(memb)
        razones.append(pa / pb)
        razonesCpu.append(cpua / max(cpub, 1e-6))
        codigos.update((ra, rb))
    med = statistics.median
    print(f"{args.nombre or os.path.basename(a[0])} ({args.n} pares, medianas):\n"
          f"  pared:      programa {med(ta) * 1e3:7.1f} ms, base {med(tb) * 1e3:7.1f} ms, razón {med(razones):.2f} "
          f"(entre {min(razones):.2f} y {max(razones):.2f})\n"
          f"  procesador: programa {med(ca) * 1e3:7.1f} ms, base {med(cb) * 1e3:7.1f} ms, razón {med(razonesCpu):.2f} "
          f"(entre {min(razonesCpu):.2f} y {max(razonesCpu):.2f})\n"
          f"  memoria:    programa {med(ma):.0f} MiB, base {med(mb):.0f} MiB")
    if codigos != {0}:
        print(f"  estados de salida: {sorted(codigos)}")


if __name__ == "__main__":
    main()
