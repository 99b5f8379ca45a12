#!/usr/bin/env python3
"""Finishes the page folder: stamps the offline worker with a hash of every file it keeps, so a
new build is a new worker, and writes each file precompressed (name.br, name.gz) beside itself for
tools/serve-web. Prints the size of the page as sent with and without compression.
Usage: finish_page.py <web source dir> <page dir>"""
import gzip
import hashlib
import os
import subprocess
import sys

COMPRESSED = ('.html', '.js', '.wasm', '.data', '.webmanifest')


def finish(source, page):
    names = sorted(n for n in os.listdir(page) if os.path.isfile(os.path.join(page, n)) and not n.endswith(('.br', '.gz')))
    stamp = hashlib.sha256()
    for name in names:
        if name != 'service-worker.js':
            with open(os.path.join(page, name), 'rb') as f:
                stamp.update(name.encode() + b'\0' + f.read())
    with open(os.path.join(source, 'service-worker.js')) as f:
        worker = f.read().replace('@QM_BUILD@', stamp.hexdigest()[:16])
    with open(os.path.join(page, 'service-worker.js'), 'w') as f:
        f.write(worker)
    if 'service-worker.js' not in names:
        names.append('service-worker.js')

    plain = wire = 0
    for name in names:
        path = os.path.join(page, name)
        size = os.path.getsize(path)
        plain += size
        if not name.endswith(COMPRESSED):
            wire += size
            continue
        with open(path, 'rb') as f:
            data = f.read()
        with open(path + '.gz', 'wb') as f:
            f.write(gzip.compress(data, 9, mtime=0))
        subprocess.run(['brotli', '--force', '--best', '--output=' + path + '.br', path], check=True)
        wire += min(size, os.path.getsize(path + '.br'))
    print(f'finish_page: {plain / 1048576:.2f} MB of files, {wire / 1048576:.2f} MB over the wire with brotli')


if __name__ == '__main__':
    finish(sys.argv[1], sys.argv[2])
