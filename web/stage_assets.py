#!/usr/bin/env python3
"""Gathers the browser's copy of the game's data, cut for the wire: the gathered assets without the
test scenes, the interface font cut to the glyphs the game draws, and every sound of half a second
or more as Ogg Vorbis, which the game decodes itself. Prints what each cut saved.
Usage: stage_assets.py <gathered assets> <out dir>"""
import os
import shutil
import subprocess
import sys
import wave

LONG_SOUND_S = 0.5
# The glyphs the font atlas bakes: printable ASCII and Latin-1.
GLYPHS = 'U+0020-007E,U+00A0-00FF'
FONT = 'DejaVuSans.ttf'


def size_of(path):
    return sum(os.path.getsize(os.path.join(d, f)) for d, _, fs in os.walk(path) for f in fs)


def is_test_scene(src, names):
    return [n for n in names if os.path.basename(src) == 'scenes' and n.startswith('test_')]


def stage(src, out):
    shutil.rmtree(out, ignore_errors=True)
    shutil.copytree(src, out, ignore=lambda d, names: is_test_scene(d, names) + (['fonts'] if d == src else []))
    saved = {'test scenes': size_of(src) - size_of(out) - size_of(os.path.join(src, 'fonts'))}

    os.makedirs(os.path.join(out, 'fonts'))
    font = os.path.join(out, 'fonts', FONT)
    subprocess.run(['pyftsubset', os.path.join(src, 'fonts', FONT), f'--unicodes={GLYPHS}', '--layout-features=',
                    '--no-hinting', '--drop-tables+=FFTM,GDEF,GPOS,GSUB,MATH', f'--output-file={font}'], check=True)
    saved['fonts'] = size_of(os.path.join(src, 'fonts')) - os.path.getsize(font)

    saved['sounds'] = 0
    sounds = os.path.join(out, 'sounds')
    for name in sorted(os.listdir(sounds)):
        wav = os.path.join(sounds, name)
        if not name.endswith('.wav'):
            continue
        with wave.open(wav) as w:
            seconds = w.getnframes() / w.getframerate()
        if seconds < LONG_SOUND_S:
            continue
        ogg = wav[:-4] + '.ogg'
        subprocess.run(['oggenc', '--quiet', '-q', '3', '-o', ogg, wav], check=True)
        saved['sounds'] += os.path.getsize(wav) - os.path.getsize(ogg)
        os.remove(wav)
    for what, n in saved.items():
        print(f'stage_assets: {what}: {n / 1048576:.2f} MB less')
    print(f'stage_assets: {size_of(src) / 1048576:.2f} MB of data -> {size_of(out) / 1048576:.2f} MB')


if __name__ == '__main__':
    stage(sys.argv[1], sys.argv[2])
