#!/usr/bin/env python3
"""One whole process timed through the kernel's own accounting (wait4): elapsed seconds,
processor seconds (user + system, to the microsecond, where /usr/bin/time prints
hundredths) and peak memory.

    tiempo.py SALIDA COMMAND [ARG ...]

prints "elapsed processor kilobytes" on one line; the command's output goes to SALIDA
(/dev/null to drop it), its errors are dropped. pares.py times its pairs the same way.
The peak memory is never below this interpreter's own (about 14 MB): the kernel counts
the child from before it becomes the command.
"""
import os
import subprocess
import sys
import time


def correr(argv, salida=subprocess.DEVNULL):
    """(elapsed s, processor s, peak MiB, exit status) of one run of argv."""
    inicio = time.perf_counter()
    proceso = subprocess.Popen(argv, stdout=salida, stderr=subprocess.DEVNULL)
    _, estado, uso = os.wait4(proceso.pid, 0)
    pared = time.perf_counter() - inicio
    proceso.returncode = os.waitstatus_to_exitcode(estado)
    return pared, uso.ru_utime + uso.ru_stime, uso.ru_maxrss / 1024.0, proceso.returncode


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    with open(sys.argv[1], "wb") as salida:
        pared, cpu, memoria, _ = correr(sys.argv[2:], salida)
    print(f"{pared:.6f} {cpu:.6f} {memoria * 1024:.0f}")


if __name__ == "__main__":
    main()
