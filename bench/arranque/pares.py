#!/usr/bin/env python3
"""Times two commands as whole processes, in turn (A B A B ...), after a warm-up run of
each; prints each one's median wall time and peak memory and the median of the ratios
A/B taken pair by pair, which holds when the machine's speed drifts during the runs.

    pares.py [-n RUNS] [--nombre TEXT] 'COMMAND A' 'COMMAND B'

Each command is one string split as a shell splits words; its output is thrown away.
"""
import argparse
import os
import shlex
import statistics
import subprocess
import sys
import time


def correr(argv):
    inicio = time.perf_counter()
    proceso = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, estado, uso = os.wait4(proceso.pid, 0)
    pared = time.perf_counter() - inicio
    proceso.returncode = os.waitstatus_to_exitcode(estado)
    return pared, uso.ru_maxrss / 1024.0, proceso.returncode


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("-n", type=int, default=11, help="counted runs of each command (default 11)")
    p.add_argument("--nombre", default="", help="a label for the printed line")
    p.add_argument("a")
    p.add_argument("b")
    args = p.parse_args()
    a, b = shlex.split(args.a), shlex.split(args.b)
    for argv in (a, b):
        _, _, rc = correr(argv)   # warm-up: files in the page cache, fonts loaded
        if rc != 0:
            print(f"{argv[0]}: exit status {rc} in the warm-up run", file=sys.stderr)
    ta, tb, ma, mb, razones, codigos = [], [], [], [], [], set()
    for _ in range(args.n):
        pa, mema, ra = correr(a)
        pb, memb, rb = correr(b)
        ta.append(pa)
        tb.append(pb)
        ma.append(mema)
        mb.append(memb)
        razones.append(pa / pb)
        codigos.update((ra, rb))
    med = statistics.median
    print(f"{args.nombre or os.path.basename(a[0])}: programa {med(ta) * 1e3:.1f} ms ({med(ma):.0f} MiB), "
          f"base {med(tb) * 1e3:.1f} ms ({med(mb):.0f} MiB), razón {med(razones):.2f} "
          f"(entre {min(razones):.2f} y {max(razones):.2f}; {args.n} pares)")
    if codigos != {0}:
        print(f"  estados de salida: {sorted(codigos)}")


if __name__ == "__main__":
    main()
