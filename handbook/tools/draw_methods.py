#!/usr/bin/env python3
"""Writes handbook/drawings/methods/*.svg, a drawing of the apparatus for each method; run by hand after editing, never by the build."""
import math
import pathlib

OUT = pathlib.Path(__file__).resolve().parent.parent / 'drawings' / 'methods'
W, H = 245, 169

GLASS = 'fill="#e3f2fd" stroke="#2b5d8a" stroke-width="2" stroke-linejoin="round"'
GLASS_LINE = '#2b5d8a'
METAL = 'fill="#9ca3af" stroke="#4b5563" stroke-width="1.5"'
WATER = '#8ecae6'
SHINE = 'stroke="#ffffff" stroke-width="2.5" stroke-linecap="round" opacity="0.8"'


def f(v):
    return ('%.1f' % v).rstrip('0').rstrip('.')


def card():
    return [f'<rect x="1" y="1" width="{W - 2}" height="{H - 2}" rx="6" fill="#ffffff" stroke="#cbd5e1" stroke-width="2"/>']


def bench(y=152):
    return [f'<rect x="6" y="{y}" width="{W - 12}" height="4" rx="2" fill="#c8a165"/>']


def beaker(x, bottom, w, h, level=0, colour=WATER, marks=True):
    """A beaker standing on `bottom`, its left wall at x; level is the liquid's height."""
    top = bottom - h
    out = []
    if level:
        out.append(f'<path d="M{f(x + 1)} {f(bottom - level)} H{f(x + w - 1)} V{f(bottom - 4)} '
                   f'Q{f(x + w - 1)} {f(bottom - 1)} {f(x + w - 4)} {f(bottom - 1)} H{f(x + 4)} '
                   f'Q{f(x + 1)} {f(bottom - 1)} {f(x + 1)} {f(bottom - 4)} Z" fill="{colour}"/>')
    out.insert(0, f'<path d="M{f(x - 3)} {f(top - 3)} L{f(x)} {f(top)} V{f(bottom - 4)} Q{f(x)} {f(bottom)} {f(x + 4)} {f(bottom)} '
               f'H{f(x + w - 4)} Q{f(x + w)} {f(bottom)} {f(x + w)} {f(bottom - 4)} V{f(top)}" {GLASS}/>')
    if level:
        out.append(f'<path d="M{f(x - 3)} {f(top - 3)} L{f(x)} {f(top)} V{f(bottom - 4)} Q{f(x)} {f(bottom)} {f(x + 4)} '
                   f'{f(bottom)} H{f(x + w - 4)} Q{f(x + w)} {f(bottom)} {f(x + w)} {f(bottom - 4)} V{f(top)}" '
                   f'fill="none" stroke="{GLASS_LINE}" stroke-width="2" stroke-linejoin="round"/>')
    if marks:
        for i in range(1, 4):
            y = bottom - h * i / 4.5
            out.append(f'<line x1="{f(x + w - 8)}" y1="{f(y)}" x2="{f(x + w)}" y2="{f(y)}" stroke="{GLASS_LINE}" stroke-width="1"/>')
    out.append(f'<line x1="{f(x + 5)}" y1="{f(top + 5)}" x2="{f(x + 5)}" y2="{f(bottom - 8)}" {SHINE}/>')
    return out


def cone_x(y, y1, x1, y2, x2):
    return x1 + (x2 - x1) * (y - y1) / (y2 - y1)


def conical_flask(cx, bottom, w, h, neck_w, neck_h, level=0, colour=WATER):
    top = bottom - h
    shoulder = top + neck_h
    l, r = cx - w / 2, cx + w / 2
    nl, nr = cx - neck_w / 2, cx + neck_w / 2
    body = (f'M{f(nl)} {f(top)} V{f(shoulder)} L{f(l + 2)} {f(bottom - 5)} Q{f(l)} {f(bottom)} {f(l + 6)} {f(bottom)} '
            f'H{f(r - 6)} Q{f(r)} {f(bottom)} {f(r - 2)} {f(bottom - 5)} L{f(nr)} {f(shoulder)} V{f(top)}')
    out = [f'<path d="{body}" {GLASS}/>']
    if level:
        y = bottom - level
        xl = cone_x(y, shoulder, nl, bottom - 5, l + 2)
        xr = cone_x(y, shoulder, nr, bottom - 5, r - 2)
        out.append(f'<path d="M{f(xl + 1.5)} {f(y)} H{f(xr - 1.5)} L{f(r - 3)} {f(bottom - 5)} Q{f(r - 1.5)} {f(bottom - 1)} '
                   f'{f(r - 6)} {f(bottom - 1)} H{f(l + 6)} Q{f(l + 1.5)} {f(bottom - 1)} {f(l + 3)} {f(bottom - 5)} Z" fill="{colour}"/>')
        out.append(f'<path d="{body}" fill="none" stroke="{GLASS_LINE}" stroke-width="2" stroke-linejoin="round"/>')
    out.append(f'<ellipse cx="{f(cx)}" cy="{f(top)}" rx="{f(neck_w / 2 + 1.5)}" ry="1.5" {GLASS}/>')
    return out


def round_flask(cx, cy, r, neck_w, neck_top, level_y=None, colour=WATER):
    """A round-bottomed flask; level_y is the liquid's surface."""
    half = neck_w / 2
    dy = math.sqrt(r * r - half * half)
    body = (f'M{f(cx - half)} {f(neck_top)} V{f(cy - dy)} A{f(r)} {f(r)} 0 1 0 {f(cx + half)} {f(cy - dy)} '
            f'V{f(neck_top)}')
    out = [f'<path d="{body}" {GLASS}/>']
    if level_y is not None:
        dx = math.sqrt(r * r - (level_y - cy) ** 2) - 1.5
        out.append(f'<path d="M{f(cx - dx)} {f(level_y)} A{f(r - 1.5)} {f(r - 1.5)} 0 {1 if level_y < cy else 0} 0 '
                   f'{f(cx + dx)} {f(level_y)} Z" fill="{colour}"/>')
        out.append(f'<path d="{body}" fill="none" stroke="{GLASS_LINE}" stroke-width="2"/>')
    out.append(f'<path d="M{f(cx - r * 0.62)} {f(cy - r * 0.2)} A{f(r * 0.65)} {f(r * 0.65)} 0 0 1 {f(cx - r * 0.2)} '
               f'{f(cy - r * 0.62)}" fill="none" {SHINE}/>')
    return out


def test_tube(x, top, w, h, level=0, colour=WATER):
    bottom = top + h
    body = f'M{f(x)} {f(top)} V{f(bottom - w / 2)} A{f(w / 2)} {f(w / 2)} 0 0 0 {f(x + w)} {f(bottom - w / 2)} V{f(top)}'
    out = [f'<path d="{body}" {GLASS}/>']
    if level:
        out.append(f'<path d="M{f(x + 1)} {f(bottom - level)} V{f(bottom - w / 2)} A{f(w / 2 - 1)} {f(w / 2 - 1)} 0 0 0 '
                   f'{f(x + w - 1)} {f(bottom - w / 2)} V{f(bottom - level)} Z" fill="{colour}"/>')
        out.append(f'<path d="{body}" fill="none" stroke="{GLASS_LINE}" stroke-width="2"/>')
    out.append(f'<ellipse cx="{f(x + w / 2)}" cy="{f(top)}" rx="{f(w / 2 + 1)}" ry="1.5" {GLASS}/>')
    return out


def stand(rod_x, top, base_x, base_w, bottom=152):
    return [f'<rect x="{f(base_x)}" y="{f(bottom - 7)}" width="{f(base_w)}" height="7" rx="2" {METAL}/>',
            f'<rect x="{f(rod_x - 2)}" y="{f(top)}" width="4" height="{f(bottom - 7 - top)}" {METAL}/>']


def clamp(rod_x, y, to_x, grip=8):
    """An arm from the rod with a boss at the rod and two jaws around something at to_x."""
    return [f'<rect x="{f(min(rod_x, to_x))}" y="{f(y - 2)}" width="{f(abs(to_x - rod_x))}" height="4" {METAL}/>',
            f'<rect x="{f(rod_x - 5)}" y="{f(y - 5)}" width="10" height="10" rx="2" {METAL}/>',
            f'<rect x="{f(to_x - grip)}" y="{f(y - 4)}" width="{f(2 * grip)}" height="8" rx="3" fill="#374151" opacity="0.85"/>']


def flame(cx, base, size=1.0):
    s = size
    return [f'<path d="M{f(cx)} {f(base - 30 * s)} C{f(cx + 10 * s)} {f(base - 18 * s)} {f(cx + 9 * s)} {f(base - 4 * s)} '
            f'{f(cx)} {f(base)} C{f(cx - 9 * s)} {f(base - 4 * s)} {f(cx - 10 * s)} {f(base - 18 * s)} {f(cx)} {f(base - 30 * s)} Z" '
            f'fill="#ffb703" stroke="#fb8500" stroke-width="1"/>',
            f'<path d="M{f(cx)} {f(base - 14 * s)} C{f(cx + 4 * s)} {f(base - 9 * s)} {f(cx + 4 * s)} {f(base - 2 * s)} '
            f'{f(cx)} {f(base)} C{f(cx - 4 * s)} {f(base - 2 * s)} {f(cx - 4 * s)} {f(base - 9 * s)} {f(cx)} {f(base - 14 * s)} Z" '
            f'fill="#3a86ff"/>']


def spirit_lamp(cx, bottom=152, lit=True):
    out = [f'<path d="M{f(cx - 16)} {f(bottom)} Q{f(cx - 20)} {f(bottom - 16)} {f(cx - 6)} {f(bottom - 22)} '
           f'H{f(cx + 6)} Q{f(cx + 20)} {f(bottom - 16)} {f(cx + 16)} {f(bottom)} Z" {GLASS}/>',
           f'<path d="M{f(cx - 15)} {f(bottom - 1)} Q{f(cx - 17)} {f(bottom - 8)} {f(cx - 13)} {f(bottom - 11)} '
           f'H{f(cx + 13)} Q{f(cx + 17)} {f(bottom - 8)} {f(cx + 15)} {f(bottom - 1)} Z" fill="#bde0fe"/>',
           f'<rect x="{f(cx - 5)}" y="{f(bottom - 27)}" width="10" height="6" rx="1" {METAL}/>',
           f'<rect x="{f(cx - 1.5)}" y="{f(bottom - 32)}" width="3" height="5" fill="#f1f1f1" stroke="#6b7280" stroke-width="0.8"/>']
    if lit:
        out += flame(cx, bottom - 31, 0.9)
    return out


def tripod(cx, top, w, bottom=152, gauze=True):
    out = [f'<line x1="{f(cx - w / 2 + 4)}" y1="{f(top)}" x2="{f(cx - w / 2 - 6)}" y2="{f(bottom)}" stroke="#4b5563" stroke-width="3"/>',
           f'<line x1="{f(cx + w / 2 - 4)}" y1="{f(top)}" x2="{f(cx + w / 2 + 6)}" y2="{f(bottom)}" stroke="#4b5563" stroke-width="3"/>',
           f'<line x1="{f(cx)}" y1="{f(top)}" x2="{f(cx)}" y2="{f(bottom - 3)}" stroke="#6b7280" stroke-width="2.5"/>',
           f'<rect x="{f(cx - w / 2)}" y="{f(top - 2)}" width="{f(w)}" height="4" rx="1.5" fill="#4b5563"/>']
    if gauze:
        out.append(f'<rect x="{f(cx - w / 2 - 4)}" y="{f(top - 5)}" width="{f(w + 8)}" height="3" fill="#d1d5db" stroke="#6b7280" stroke-width="0.8"/>')
        out.append(f'<rect x="{f(cx - w / 4)}" y="{f(top - 5)}" width="{f(w / 2)}" height="3" fill="#e5e7eb"/>')
    return out


def hot_plate(x, w, bottom=152):
    return [f'<rect x="{f(x)}" y="{f(bottom - 16)}" width="{f(w)}" height="16" rx="3" {METAL}/>',
            f'<circle cx="{f(x + 12)}" cy="{f(bottom - 8)}" r="3" fill="#374151"/>',
            f'<rect x="{f(x + w - 26)}" y="{f(bottom - 10)}" width="16" height="4" rx="1" fill="#ef4444"/>']


def spatula(x, y, length):
    """A spatula with its blade at (x, y), the handle rising to the right."""
    end_x, end_y = x + length * math.cos(math.radians(25)), y - length * math.sin(math.radians(25))
    return [f'<line x1="{f(x + 2)}" y1="{f(y - 1)}" x2="{f(end_x)}" y2="{f(end_y)}" stroke="#6b7280" stroke-width="3" stroke-linecap="round"/>',
            f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="8" ry="3" fill="#9ca3af" transform="rotate(-25 {f(x)} {f(y)})"/>']


def rod(x1, y1, x2, y2):
    return [f'<line x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}" stroke="{GLASS_LINE}" stroke-width="4.5" stroke-linecap="round"/>',
            f'<line x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}" stroke="#e3f2fd" stroke-width="2" stroke-linecap="round"/>']


def tube(d):
    """A narrow glass tube along a path."""
    return [f'<path d="{d}" fill="none" stroke="{GLASS_LINE}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round"/>',
            f'<path d="{d}" fill="none" stroke="#e3f2fd" stroke-width="2.2" stroke-linejoin="round" stroke-linecap="round"/>']


def stopper(cx, top, w_top, w_bottom, h, colour='#8d3b2f'):
    return [f'<path d="M{f(cx - w_top / 2)} {f(top)} H{f(cx + w_top / 2)} L{f(cx + w_bottom / 2)} {f(top + h)} '
            f'H{f(cx - w_bottom / 2)} Z" fill="{colour}" stroke="#3f1d16" stroke-width="1" stroke-linejoin="round"/>']


def thermometer(x, top, bulb_y):
    return [f'<rect x="{f(x - 2)}" y="{f(top)}" width="4" height="{f(bulb_y - top)}" rx="2" fill="#ffffff" stroke="#4b5563" stroke-width="1"/>',
            f'<line x1="{f(x)}" y1="{f(bulb_y)}" x2="{f(x)}" y2="{f(top + (bulb_y - top) * 0.45)}" stroke="#d62828" stroke-width="1.5"/>',
            f'<circle cx="{f(x)}" cy="{f(bulb_y)}" r="3" fill="#d62828" stroke="#4b5563" stroke-width="1"/>']


def bubbles(points, r=1.8):
    return [f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r)}" fill="#ffffff" stroke="{GLASS_LINE}" stroke-width="0.7"/>'
            for x, y in points]


def steam(x, y, n=3, gap=8):
    return [f'<path d="M{f(x + i * gap)} {f(y)} q-4 -5 0 -10 q4 -5 0 -10" fill="none" stroke="#94a3b8" '
            f'stroke-width="1.5" stroke-linecap="round"/>' for i in range(n)]


def write(name, parts):
    body = '\n  '.join(card() + parts)
    (OUT / f'{name}.svg').write_text(f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {W} {H}">\n  {body}\n</svg>\n')


def stoppers():
    p = bench()
    p += conical_flask(60, 152, 76, 100, 16, 30, 28)
    p += tube('M60 120 V22 Q60 16 66 16 H108 Q114 16 114 22 V40')
    p += stopper(60, 44, 24, 18, 18)
    # a rubber stopper with its hole, a cork and a ground-glass stopper
    p += stopper(146, 124, 30, 22, 28)
    p.append('<ellipse cx="146" cy="124" rx="15" ry="4" fill="#a4493a" stroke="#3f1d16" stroke-width="1"/>')
    p.append('<ellipse cx="146" cy="124" rx="4" ry="1.6" fill="#2b1510"/>')
    p += stopper(186, 128, 26, 20, 24, '#d4a373')
    p.append('<ellipse cx="186" cy="128" rx="13" ry="3.5" fill="#e6c08f" stroke="#3f1d16" stroke-width="1"/>')
    p += [f'<circle cx="{x}" cy="{y}" r="1" fill="#a47148"/>' for x, y in ((181, 136), (190, 140), (185, 146), (192, 133))]
    p.append(f'<path d="M218 128 H234 L232 152 H220 Z" {GLASS}/>')
    p.append(f'<rect x="222" y="120" width="8" height="9" {GLASS}/>')
    p.append(f'<ellipse cx="226" cy="114" rx="10" ry="7" {GLASS}/>')
    # a glass tube going into the hole, held in a cloth close to the stopper
    p += tube('M146 40 V122')
    p.append('<path d="M136 84 L156 80 L158 104 L138 108 Z" fill="#b7e4c7" stroke="#2d6a4f" stroke-width="1.2" stroke-linejoin="round"/>')
    p.append('<path d="M138 92 L157 88 M139 100 L157 96" stroke="#2d6a4f" stroke-width="0.8"/>')
    write('aizb_liet', p)


def distillation():
    p = bench()
    p += stand(24, 14, 8, 50)
    # heating mantle
    p.append('<path d="M40 108 A28 28 0 0 0 96 108 V150 H40 Z" fill="#9ca3af" stroke="#4b5563" stroke-width="1.5"/>')
    p.append('<rect x="52" y="140" width="10" height="4" rx="1" fill="#ef4444"/>')
    p += round_flask(68, 104, 22, 12, 40, 110, '#bde0fe')
    p += bubbles([(62, 118), (72, 114), (66, 123), (76, 120)], 1.5)
    p += clamp(24, 74, 68, 9)
    p += tube('M74 55 L96 66')
    # condenser, tilted down towards the receiver
    a = 24
    p.append(f'<g transform="translate(92,64) rotate({a})">')
    p.append(f'  <rect x="6" y="-8" width="96" height="16" rx="5" fill="#cfe8f5" stroke="{GLASS_LINE}" stroke-width="2"/>')
    p.append(f'  <rect x="86" y="8" width="6" height="9" fill="#cfe8f5" stroke="{GLASS_LINE}" stroke-width="1.5"/>')
    p.append(f'  <rect x="16" y="-17" width="6" height="9" fill="#cfe8f5" stroke="{GLASS_LINE}" stroke-width="1.5"/>')
    p.append(f'  <line x1="0" y1="0" x2="114" y2="0" stroke="{GLASS_LINE}" stroke-width="5" stroke-linecap="round"/>')
    p.append('  <line x1="0" y1="0" x2="114" y2="0" stroke="#e3f2fd" stroke-width="2.2" stroke-linecap="round"/>')
    p.append('</g>')
    # water in at the lower end, out at the upper end
    p.append('<path d="M168 116 Q166 140 150 144 H126" fill="none" stroke="#1e6091" stroke-width="3" stroke-linecap="round"/>')
    p.append('<path d="M114 54 Q112 34 128 30 H150" fill="none" stroke="#1e6091" stroke-width="3" stroke-linecap="round"/>')
    p.append('<path d="M128 138 l7 6 l-7 6" fill="none" stroke="#1e6091" stroke-width="2"/>')
    p.append('<path d="M150 24 l7 6 l-7 6" fill="none" stroke="#1e6091" stroke-width="2"/>')
    end_x, end_y = 92 + 114 * math.cos(math.radians(a)), 64 + 114 * math.sin(math.radians(a))
    p += tube(f'M{f(end_x)} {f(end_y)} Q{f(end_x + 8)} {f(end_y + 4)} {f(end_x + 8)} {f(end_y + 14)} V126')
    p += conical_flask(end_x + 8, 152, 36, 40, 12, 14, 10)
    p.append(f'<circle cx="{f(end_x + 8)}" cy="132" r="1.8" fill="{WATER}"/>')
    p += stopper(68, 36, 16, 12, 10)
    p += thermometer(68, 12, 58)
    write('dest', p)


def extraction():
    p = bench()
    p += stand(40, 10, 18, 64)
    cx, cy, r = 122, 48, 20
    body = 'M116 14 V28.9 A20 20 0 0 0 104.7 58 L118 92 V132 H126 V92 L139.3 58 A20 20 0 0 0 128 28.9 V14'
    p.append(f'<path d="{body}" {GLASS}/>')
    p.append('<path d="M102.1 50 A20 20 0 0 0 104.7 58 L118 92 V101 H126 V92 L139.3 58 A20 20 0 0 0 141.9 50 Z" fill="#d8eef7"/>')
    p.append('<path d="M104.7 38 A20 20 0 0 0 102.1 50 H141.9 A20 20 0 0 0 139.3 38 Z" fill="#9d4edd"/>')
    p.append(f'<path d="{body}" fill="none" stroke="{GLASS_LINE}" stroke-width="2" stroke-linejoin="round"/>')
    p.append(f'<line x1="103" y1="50" x2="141" y2="50" stroke="#6a1b9a" stroke-width="1"/>')
    p.append(f'<path d="M108 40 A15 15 0 0 1 114 32" fill="none" {SHINE}/>')
    p.append(f'<rect x="110" y="102" width="24" height="7" rx="3" {GLASS}/>')
    p.append('<rect x="133" y="100" width="5" height="11" rx="2" fill="#374151"/>')
    p += clamp(40, 66, 105, 0)
    p.append('<ellipse cx="122" cy="66" rx="17" ry="4" fill="none" stroke="#4b5563" stroke-width="3"/>')
    p += beaker(102, 152, 40, 34, 10, '#d8eef7')
    p.append('<circle cx="122" cy="136" r="1.8" fill="#d8eef7" stroke="#2b5d8a" stroke-width="0.6"/>')
    # the stopper lies on the bench: with it in, the lower layer would not run out
    p.append(f'<rect x="149" y="141" width="18" height="10" rx="3" {GLASS}/>')
    # an empty flask waiting for the upper layer
    p += conical_flask(196, 152, 44, 56, 12, 20)
    write('ekstr', p)


def filtration():
    p = bench()
    p += stand(40, 10, 18, 64)
    cx, top = 126, 52
    # the beaker stands so that the funnel's stem touches its wall
    p += beaker(cx - 6, 152, 46, 52, 16)
    p.append(f'<path d="M{cx - 30} {top} L{cx - 4} {top + 34} V{top + 70} Q{cx - 4} {top + 74} {cx - 1} {top + 76} '
             f'L{cx + 4} {top + 34} L{cx + 30} {top} Z" {GLASS}/>')
    p.append(f'<path d="M{cx - 25} {top + 4} L{cx} {top + 33} L{cx + 25} {top + 4} Z" fill="#ffffff" stroke="#9ca3af" stroke-width="1.2"/>')
    p.append(f'<path d="M{cx - 18} {top + 12} L{cx} {top + 33} L{cx + 18} {top + 12} Z" fill="{WATER}"/>')
    p.append(f'<path d="M{cx - 8} {top + 28} L{cx} {top + 33} L{cx + 6} {top + 29} Z" fill="#a47148"/>')
    p += clamp(40, top + 14, cx - 20, 0)
    p.append(f'<ellipse cx="{cx}" cy="{top + 14}" rx="21" ry="4" fill="none" stroke="#4b5563" stroke-width="3"/>')
    p.append(f'<line x1="{cx - 3}" y1="{top + 76}" x2="{cx - 3}" y2="{152 - 17}" stroke="{WATER}" stroke-width="1.5"/>')
    # a beaker tipped to pour along the glass rod
    p += rod(cx - 4, top + 20, cx + 32, 34)
    p.append('<g transform="rotate(-58 178 44)">')
    p += ['  ' + s for s in beaker(160, 62, 34, 40, 14, WATER, False)]
    p.append('</g>')
    p.append(f'<line x1="146" y1="48" x2="{cx - 1}" y2="{top + 18}" stroke="{WATER}" stroke-width="3" stroke-linecap="round"/>')
    write('filtr', p)


def gases():
    p = bench()
    p += stand(22, 18, 6, 44)
    # test tube with zinc and acid, stopper and delivery tube
    p += test_tube(50, 50, 16, 80, 36, '#d8eef7')
    p += [f'<rect x="{x}" y="{y}" width="5" height="4" rx="1" fill="#9ca3af" stroke="#4b5563" stroke-width="0.8"/>'
          for x, y in ((52, 119), (58, 120), (55, 115))]
    p += bubbles([(54, 108), (61, 102), (57, 97)], 1.3)
    p += clamp(22, 66, 58, 10)
    # trough of water and the gas jar over the end of the tube
    p.append(f'<path d="M112 100 V148 Q112 152 116 152 H226 Q230 152 230 148 V100" {GLASS}/>')
    p.append(f'<rect x="113.5" y="112" width="115" height="38.5" fill="{WATER}" opacity="0.85"/>')
    p.append(f'<path d="M112 100 V148 Q112 152 116 152 H226 Q230 152 230 148 V100" fill="none" stroke="{GLASS_LINE}" stroke-width="2"/>')
    p.append(f'<path d="M160 136 V56 A10 10 0 0 1 180 56 V136" {GLASS}/>')
    p.append(f'<path d="M161.5 136 V82 H178.5 V136 Z" fill="{WATER}"/>')
    p.append(f'<path d="M160 136 V56 A10 10 0 0 1 180 56 V136" fill="none" stroke="{GLASS_LINE}" stroke-width="2"/>')
    p += bubbles([(166, 118), (172, 106), (168, 94), (170, 130)], 2)
    # drawn over the water, so that its end shows under the mouth of the collecting tube
    p += tube('M58 52 V30 Q58 24 64 24 H138 Q144 24 144 30 V136 Q144 142 150 142 H170')
    p += stopper(58, 44, 18, 14, 12)
    p.append(f'<line x1="112" y1="112" x2="230" y2="112" stroke="{GLASS_LINE}" stroke-width="1"/>')
    write('gaz_ieg', p)


def evaporation():
    p = bench()
    p += tripod(122, 96, 64)
    p += spirit_lamp(122, 152)
    # evaporating dish
    p.append('<path d="M88 74 Q92 72 96 74 Q122 80 148 74 Q152 72 156 74 Q150 92 122 92 Q94 92 88 74 Z" '
             'fill="#ffffff" stroke="#4b5563" stroke-width="2" stroke-linejoin="round"/>')
    p.append(f'<path d="M97 78 Q122 84 147 78 Q142 88 122 88 Q102 88 97 78 Z" fill="{WATER}"/>')
    p += [f'<rect x="{x}" y="{y}" width="3" height="3" fill="#ffffff" stroke="#2b5d8a" stroke-width="0.6"/>'
          for x, y in ((106, 80), (116, 82), (130, 81), (139, 79))]
    p += steam(110, 70, 4, 8)
    p += rod(150, 84, 196, 40)
    # crucible tongs laid beside
    p.append('<path d="M180 146 L226 128 M180 146 L228 136" fill="none" stroke="#4b5563" stroke-width="2.5" stroke-linecap="round"/>')
    write('iztvaic', p)


def crystallisation():
    p = bench()
    p += beaker(74, 152, 80, 92, 60, '#74c0fc')
    # crystals grown on a thread hanging from a rod across the beaker
    p += rod(62, 58, 168, 58)
    p.append('<line x1="114" y1="58" x2="114" y2="104" stroke="#6b7280" stroke-width="1"/>')
    crystal = 'fill="#1c7ed6" stroke="#0b4f91" stroke-width="1" stroke-linejoin="round"'
    p.append(f'<path d="M114 100 L123 106 L120 118 L108 118 L105 106 Z" {crystal}/>')
    p.append('<path d="M114 100 L114 118 M105 106 L120 118" stroke="#a5d8ff" stroke-width="0.8"/>')
    for x, y, s in ((84, 142, 1.0), (100, 145, 0.8), (130, 143, 1.1), (144, 146, 0.7)):
        p.append(f'<path d="M{x} {y} l{6 * s} -{7 * s} l{7 * s} {3 * s} l-{2 * s} {7 * s} Z" {crystal}/>')
    # a big crystal beside, the shape pupils look for
    p.append(f'<path d="M196 82 L222 96 L218 132 L190 140 L172 118 L178 92 Z" {crystal}/>')
    p.append('<path d="M196 82 L196 112 L218 132 M196 112 L172 118" fill="none" stroke="#a5d8ff" stroke-width="1.2"/>')
    write('krist', p)


def washing():
    p = bench()
    # drying rack with glassware upside down
    p.append('<rect x="10" y="52" width="84" height="100" rx="3" fill="#d4a373" stroke="#8b5a2b" stroke-width="1.5"/>')
    for x in (24, 46, 68):
        p.append(f'<line x1="{x}" y1="60" x2="{x + 10}" y2="84" stroke="#8b5a2b" stroke-width="3" stroke-linecap="round"/>')
        p.append(f'<line x1="{x}" y1="104" x2="{x + 10}" y2="128" stroke="#8b5a2b" stroke-width="3" stroke-linecap="round"/>')
    for x in (26, 48, 70):
        p.append(f'<g transform="rotate(180 {x + 7} 84)">')
        p += ['  ' + s for s in test_tube(x, 60, 14, 46)]
        p.append('</g>')
    p.append('<g transform="rotate(180 52 126)">')
    p += ['  ' + s for s in beaker(34, 144, 36, 34, marks=False)]
    p.append('</g>')
    # test-tube brush
    p.append('<line x1="110" y1="30" x2="150" y2="128" stroke="#6b7280" stroke-width="2.5" stroke-linecap="round"/>')
    p.append('<g transform="rotate(-22 118 48)">')
    p += [f'  <line x1="{112 - 6}" y1="{y}" x2="{124 + 6}" y2="{y}" stroke="#f4a261" stroke-width="2"/>' for y in range(28, 70, 4)]
    p.append('</g>')
    # wash bottle
    p.append('<path d="M172 152 V96 Q172 86 182 84 H210 Q220 86 220 96 V152 Z" fill="#f1f5f9" stroke="#64748b" stroke-width="2"/>')
    p.append(f'<path d="M174 152 V110 H218 V152 Z" fill="{WATER}" opacity="0.8"/>')
    p.append('<rect x="186" y="74" width="20" height="11" rx="2" fill="#ef4444"/>')
    p.append('<path d="M196 74 V62 Q196 56 190 54 L162 46" fill="none" stroke="#64748b" stroke-width="3" stroke-linecap="round"/>')
    p.append(f'<path d="M160 45 Q148 42 138 50" fill="none" stroke="{WATER}" stroke-width="2" stroke-dasharray="4 3"/>')
    write('mazg', p)


def heating():
    p = bench()
    p += spirit_lamp(100, 152)
    # test tube held at a slant in a wooden holder, mouth turned away
    p.append('<g transform="rotate(-55 112 108)">')
    p += ['  ' + s for s in test_tube(104, 40, 16, 76, 24, '#f4a261')]
    p.append('  <rect x="98" y="60" width="28" height="8" rx="2" fill="#c8a165" stroke="#8b5a2b" stroke-width="1.2"/>')
    p.append('</g>')
    p.append('<path d="M76 83 L46 125" stroke="#c8a165" stroke-width="7" stroke-linecap="round"/>')
    p.append('<path d="M76 83 L46 125" stroke="#8b5a2b" stroke-width="1" stroke-dasharray="6 4"/>')
    p += bubbles([(120, 94), (126, 90)], 1.3)
    # a water bath on a hot plate for the gentle warming
    p += hot_plate(166, 60)
    p += beaker(170, 134, 52, 46, 30)
    p += test_tube(190, 72, 12, 56, 26, '#f4a261')
    p += steam(178, 84, 2, 30)
    write('kars', p)


def grinding():
    p = bench()
    # mortar
    p.append('<path d="M56 96 H176 Q174 140 132 146 L140 152 H92 L100 146 Q58 140 56 96 Z" fill="#f8f9fa" stroke="#4b5563" stroke-width="2" stroke-linejoin="round"/>')
    p.append('<ellipse cx="116" cy="96" rx="60" ry="8" fill="#e9ecef" stroke="#4b5563" stroke-width="2"/>')
    p.append('<ellipse cx="116" cy="98" rx="42" ry="4.5" fill="#ffd6a5"/>')
    # pestle
    p.append('<path d="M150 20 L164 26 L128 94 Q122 102 114 98 Q108 92 114 86 Z" fill="#f1f3f5" stroke="#4b5563" stroke-width="2" stroke-linejoin="round"/>')
    # crystals waiting and a spatula
    p += [f'<path d="M{x} {y} l5 -6 l6 2 l-1 6 Z" fill="#ffb703" stroke="#b7791f" stroke-width="0.8"/>'
          for x, y in ((190, 150), (200, 150), (195, 144), (208, 150))]
    p.append('<path d="M16 144 L60 128" stroke="#6b7280" stroke-width="3" stroke-linecap="round"/>')
    p.append('<ellipse cx="14" cy="145" rx="7" ry="3" fill="#9ca3af" transform="rotate(-20 14 145)"/>')
    p += [f'<path d="M{x} 112 q3 -4 6 0" fill="none" stroke="#adb5bd" stroke-width="1.2"/>' for x in (90, 104, 118, 132)]
    write('smalc', p)


def sublimation():
    p = bench()
    p += hot_plate(50, 104)
    # the beaker stands in a water bath on the hot plate
    p += beaker(60, 136, 84, 44, 30, WATER, False)
    p += beaker(72, 133, 60, 57)
    p += [f'<circle cx="{x}" cy="{y}" r="2" fill="#2b2d42"/>' for x, y in ((86, 127), (96, 128), (110, 127), (118, 128))]
    p.append('<rect x="76" y="127" width="52" height="3" fill="#e9c46a"/>')
    p.append('<path d="M80 124 Q90 110 84 96 M96 126 Q106 108 98 94 M112 126 Q120 110 114 96 M124 124 Q128 112 122 98" '
             'fill="none" stroke="#9d4edd" stroke-width="3" stroke-linecap="round" opacity="0.6"/>')
    p += round_flask(102, 60, 26, 14, 10, 58, '#bde0fe')
    p += [f'<rect x="{x}" y="{y}" width="8" height="8" rx="1" fill="#ffffff" stroke="#90caf9" stroke-width="1" opacity="0.9"/>'
          for x, y in ((88, 64), (104, 66), (96, 72))]
    p += [f'<path d="M{x} {y} l4 -3 l4 3 l-4 3 Z" fill="#343a40"/>' for x, y in ((86, 84), (96, 86), (106, 86), (114, 83))]
    p.append('<path d="M170 70 L196 60 L226 70 L226 74 L196 84 L170 74 Z" fill="#e3f2fd" stroke="#2b5d8a" stroke-width="1.5"/>')
    p += [f'<path d="M{x} 70 l4 -3 l4 3 l-4 3 Z" fill="#343a40"/>' for x in (186, 194, 202, 210)]
    write('subl', p)


def weighing():
    p = bench()
    p.append('<path d="M40 152 L48 112 H196 L204 152 Z" fill="#e9ecef" stroke="#4b5563" stroke-width="2" stroke-linejoin="round"/>')
    p.append('<rect x="62" y="124" width="62" height="18" rx="2" fill="#1f2937"/>')
    p.append('<text x="118" y="138" font-family="Arial" font-size="13" font-weight="bold" fill="#7cfc00" text-anchor="end">12,50 g</text>')
    p += [f'<rect x="{x}" y="128" width="10" height="8" rx="2" fill="#6b7280"/>' for x in (142, 158, 174)]
    p.append('<rect x="110" y="104" width="6" height="8" fill="#6b7280"/>')
    p.append('<ellipse cx="113" cy="103" rx="44" ry="5" fill="#ced4da" stroke="#4b5563" stroke-width="1.5"/>')
    # weighing boat with powder on the pan, a spatula adding more
    p.append('<path d="M90 100 L94 88 H132 L136 100 Z" fill="#ffffff" stroke="#6b7280" stroke-width="1.5"/>')
    p.append('<path d="M100 92 Q113 80 126 92 Z" fill="#f1c40f"/>')
    p += spatula(130, 79, 70)
    p.append('<circle cx="122" cy="86" r="1.2" fill="#f1c40f"/>')
    write('sver', p)


def dissolving():
    p = bench()
    p += beaker(60, 152, 80, 92, 56, '#a9def9')
    p += rod(86, 132, 128, 42)
    p.append('<path d="M76 120 Q100 112 124 120" fill="none" stroke="#ffffff" stroke-width="1.5"/>')
    p.append('<path d="M80 132 Q100 126 120 132" fill="none" stroke="#ffffff" stroke-width="1.5"/>')
    p += [f'<circle cx="{x}" cy="{y}" r="1.5" fill="#ffffff"/>' for x, y in ((90, 140), (106, 138), (112, 144), (96, 146))]
    # spatula tipping crystals in
    p += spatula(112, 48, 62)
    p += [f'<rect x="{x}" y="{y}" width="2.5" height="2.5" fill="#ffffff" stroke="#4b5563" stroke-width="0.6"/>'
          for x, y in ((106, 56), (104, 66), (108, 74), (105, 84))]
    # measuring cylinder with water
    p.append(f'<path d="M172 152 H212 M192 150 V150" stroke="{GLASS_LINE}" stroke-width="3"/>')
    p.append(f'<path d="M180 34 L176 30 M180 34 V150 H204 V30" {GLASS}/>')
    p.append(f'<rect x="181.5" y="80" width="21" height="69" fill="{WATER}"/>')
    p.append(f'<path d="M180 34 V150 H204 V30" fill="none" stroke="{GLASS_LINE}" stroke-width="2"/>')
    p += [f'<line x1="{196 if i % 2 else 190}" y1="{y}" x2="204" y2="{y}" stroke="{GLASS_LINE}" stroke-width="1"/>'
          for i, y in enumerate(range(44, 146, 10))]
    write('skid', p)


def titration():
    p = bench()
    p += stand(60, 8, 40, 110)
    # burette, graduated, with the stopcock
    p.append(f'<rect x="108" y="8" width="12" height="74" rx="2" {GLASS}/>')
    p.append(f'<rect x="109.5" y="24" width="9" height="57" fill="#e9f5db"/>')
    p.append(f'<rect x="108" y="8" width="12" height="74" rx="2" fill="none" stroke="{GLASS_LINE}" stroke-width="2"/>')
    p += [f'<line x1="108" y1="{y}" x2="{113 if i % 5 else 117}" y2="{y}" stroke="{GLASS_LINE}" stroke-width="0.8"/>'
          for i, y in enumerate(range(14, 80, 5))]
    p.append(f'<path d="M111 82 V92 L113 100 H115 L117 92 V82" {GLASS}/>')
    p.append(f'<rect x="104" y="84" width="20" height="6" rx="2" {GLASS}/>')
    p.append('<rect x="123" y="82" width="4" height="10" rx="1.5" fill="#374151"/>')
    p += clamp(60, 30, 114, 9)
    # conical flask on white paper, the indicator just turning pink
    p.append('<rect x="86" y="148" width="60" height="4" fill="#ffffff" stroke="#adb5bd" stroke-width="1"/>')
    p += conical_flask(114, 148, 52, 50, 14, 18, 16, '#f7a8c8')
    # pipette with its filler, laid by
    p.append(f'<line x1="170" y1="40" x2="226" y2="140" stroke="{GLASS_LINE}" stroke-width="3.5" stroke-linecap="round"/>')
    p.append(f'<line x1="170" y1="40" x2="226" y2="140" stroke="#e3f2fd" stroke-width="1.5" stroke-linecap="round"/>')
    p.append(f'<ellipse cx="198" cy="90" rx="5" ry="13" {GLASS} transform="rotate(-29 198 90)"/>')
    p.append('<ellipse cx="164" cy="29" rx="9" ry="12" fill="#e63946" stroke="#8d1c25" stroke-width="1.2" transform="rotate(-29 164 29)"/>')
    write('titr', p)


def drying():
    p = bench()
    # desiccator: lower vessel, plate, drying agent, lid with knob
    p.append(f'<path d="M52 62 H172 V70 Q166 70 164 80 L156 140 Q154 152 142 152 H82 Q70 152 68 140 L60 80 Q58 70 52 70 Z" {GLASS}/>')
    p.append('<path d="M70 124 H154 L156 140 Q154 150 142 150 H82 Q70 150 68 140 Z" fill="#f4a261"/>')
    p += [f'<circle cx="{x}" cy="{y}" r="2.5" fill="#e76f51"/>' for x, y in ((80, 134), (92, 140), (104, 132), (118, 140), (130, 134), (144, 138), (110, 144))]
    p.append(f'<path d="M52 62 H172 V70 Q166 70 164 80 L156 140 Q154 152 142 152 H82 Q70 152 68 140 L60 80 Q58 70 52 70 Z" fill="none" stroke="{GLASS_LINE}" stroke-width="2" stroke-linejoin="round"/>')
    p.append('<rect x="64" y="106" width="96" height="5" rx="1.5" fill="#f8f9fa" stroke="#6b7280" stroke-width="1"/>')
    p += [f'<circle cx="{x}" cy="108.5" r="1.3" fill="#6b7280"/>' for x in range(72, 158, 10)]
    p.append('<path d="M96 106 L98 90 H126 L128 106 Z" fill="#ffffff" stroke="#4b5563" stroke-width="1.5"/>')
    p.append('<path d="M101 94 Q112 88 123 94 Z" fill="#adb5bd"/>')
    p.append(f'<path d="M48 62 Q112 22 176 62 Z" {GLASS}/>')
    p.append(f'<rect x="104" y="28" width="16" height="14" rx="3" {GLASS}/>')
    p.append(f'<ellipse cx="112" cy="27" rx="11" ry="5" {GLASS}/>')
    p.append(f'<path d="M66 56 Q84 42 100 40" fill="none" {SHINE}/>')
    # a drying oven's thermometer reading beside: a watch glass of crystals drying in the air
    p.append('<path d="M184 146 Q208 154 232 146" fill="#e3f2fd" stroke="#2b5d8a" stroke-width="1.5"/>')
    p += [f'<rect x="{x}" y="144" width="4" height="4" fill="#74c0fc" stroke="#1c7ed6" stroke-width="0.6"/>' for x in (198, 205, 212, 218)]
    write('zhav', p)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for draw in (stoppers, distillation, extraction, filtration, gases, evaporation, crystallisation, washing,
                 heating, grinding, sublimation, weighing, dissolving, titration, drying):
        draw()


main()
