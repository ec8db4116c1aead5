#!/usr/bin/env python3
"""Writes the shop's vehicle and stickman cards (assets/art/card_vehicle_*.svg, card_stick_*.svg).

Each card is put together the way the game builds the thing: the vehicle's template in
assets/Vehicle/ places its part sprites (body, wheels, ...), a stickman's file in assets/StickMan/
recolours the shared body and adds its hat, and the body stands in its standing pose. The part
SVGs are copied into the card, so the card matches the game; run this again after changing a
vehicle, a stickman or their art. The on-foot card (card_vehicle_None.svg) is drawn by hand.

    python3 tools/compose_shop_cards.py
"""
import json, math, re, sys, os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
ART = os.path.join(ROOT, 'assets/art')
INK = '#2A2238'


def load_json(path):
    text = open(path).read()
    text = '\n'.join(l for l in text.split('\n') if not l.lstrip().startswith('//'))
    return json.loads(text)


def mul(m, n):
    a, b, c, d, e, f = m
    a2, b2, c2, d2, e2, f2 = n
    return (a * a2 + c * b2, b * a2 + d * b2, a * c2 + c * d2, b * c2 + d * d2,
            a * e2 + c * f2 + e, b * e2 + d * f2 + f)


def translate(x, y):
    return (1, 0, 0, 1, x, y)


def rotate(deg):
    r = math.radians(deg)
    return (math.cos(r), math.sin(r), -math.sin(r), math.cos(r), 0, 0)


def scale(sx, sy):
    return (sx, 0, 0, sy, 0, 0)


def apply(m, p):
    a, b, c, d, e, f = m
    return (a * p[0] + c * p[1] + e, b * p[0] + d * p[1] + f)


def fmt(v):
    s = f'{v:.3f}'.rstrip('0').rstrip('.')
    return '0' if s in ('-0', '') else s


def mstr(m):
    return 'matrix(' + ' '.join(fmt(v) for v in m) + ')'


_embed_count = [0]


def sprite_svg(name):
    text = open(os.path.join(ART, name + '.svg')).read()
    text = re.sub(r'<!--.*?-->', '', text, flags=re.S)
    tag = re.search(r'<svg\b[^>]*>', text)
    attrs = dict(re.findall(r'([\w-]+)="([^"]*)"', tag.group(0)))
    inner = text[tag.end():text.rfind('</svg>')]
    _embed_count[0] += 1
    pre = f'{name.replace("_", "")}{_embed_count[0]}-'
    ids = re.findall(r'\bid="([^"]+)"', inner)
    for i in ids:
        inner = inner.replace(f'id="{i}"', f'id="{pre}{i}"').replace(f'#{i})', f'#{pre}{i})') \
            .replace(f'href="#{i}"', f'href="#{pre}{i}"')
    w, h = float(attrs['width']), float(attrs['height'])
    pivot = [float(v) for v in attrs.get('data-pivot', '0.5 0.5').split()]
    vb = attrs.get('viewBox', f'0 0 {fmt(w)} {fmt(h)}')
    inner = '\n'.join('  ' + l.strip() for l in inner.strip().split('\n') if l.strip())
    return w, h, pivot, vb, inner


def find(node, path):
    if path == '':
        return node
    for part in path.split('/'):
        node = next(c for c in node.get('children', []) if c['name'] == part)
    return node


def apply_overrides(root, overrides):
    for path, change in overrides.items():
        node = find(root, path)
        for key, value in change.items():
            if key in ('children', 'components'):
                node.setdefault(key, []).extend(value)
                continue
            if key in ('active', 'layer', 'position', 'rotation', 'scale'):
                node[key] = value
                continue
            comp = next((c for c in node.get('components', []) if c['type'] == key), None)
            if comp is None:
                node.setdefault('components', []).append({'type': key, 'fields': dict(value)})
            else:
                comp.setdefault('fields', {}).update(value)


def walk(node, m, path, pose, out, skip):
    if node.get('active', True) is False or node.get('name') in skip:
        return
    pos = node.get('position', [0, 0])
    rot = node.get('rotation', 0) + pose.get(path, 0)
    m = mul(m, mul(translate(pos[0], pos[1]), rotate(rot)))
    for comp in node.get('components', []):
        if comp.get('enabled', True) is False:
            continue
        if comp['type'] in ('SpriteRenderer', 'ShapeRenderer'):
            out.append((comp['fields'].get('sortingOrder', 0), len(out), comp, m))
    for child in node.get('children', []):
        walk(child, m, (path + '/' if path else '') + child['name'], pose, out, skip)


def shape_bits(f):
    """SVG of one ShapeRenderer in its node's frame (y up), and the local points it covers."""
    kind = f.get('shape', 'Box')
    fill = f.get('fillColor', '#FFFFFF')
    ow = f.get('outlineWidth', 0)
    stroke = f' stroke="{f.get("outlineColor", INK)}" stroke-width="{fmt(ow)}"' if ow > 0 else ''
    cx, cy = f.get('center', [0, 0])
    if kind == 'Box':
        w, h = f['size']
        r = min(f.get('cornerRadius', 0), w / 2, h / 2)
        svg = f'<rect x="{fmt(cx - w / 2)}" y="{fmt(cy - h / 2)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(r)}" fill="{fill}"{stroke} stroke-linejoin="round"/>'
        pts = [(cx - w / 2, cy - h / 2), (cx + w / 2, cy + h / 2)]
    elif kind == 'Circle':
        r = f['radius']
        svg = f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="{fill}"{stroke}/>'
        pts = [(cx - r, cy - r), (cx + r, cy + r)]
    elif kind == 'Capsule':
        r, h = f['radius'], f['height']
        svg = f'<rect x="{fmt(cx - r)}" y="{fmt(cy - h / 2)}" width="{fmt(2 * r)}" height="{fmt(h)}" rx="{fmt(r)}" fill="{fill}"{stroke}/>'
        pts = [(cx - r, cy - h / 2), (cx + r, cy + h / 2)]
    elif kind == 'Line':
        (x1, y1), (x2, y2) = f['points']
        svg = f'<path d="M{fmt(x1)} {fmt(y1)} L{fmt(x2)} {fmt(y2)}" stroke="{fill}" stroke-width="{fmt(f["width"])}"/>'
        pts = [(x1, y1), (x2, y2)]
    elif kind == 'Polygon':
        p = f['points']
        svg = '<polygon points="' + ' '.join(f'{fmt(x)},{fmt(y)}' for x, y in p) + f'" fill="{fill}"{stroke} stroke-linejoin="round"/>'
        pts = [tuple(q) for q in p]
    else:
        raise ValueError(kind)
    return svg, pts


def draws_to_svg(draws):
    """Each draw as (svg-in-world-frame, world points); sorted by sortingOrder then order."""
    items = []
    for order, seq, comp, m in sorted(draws, key=lambda d: (d[0], d[1])):
        f = comp['fields']
        if comp['type'] == 'SpriteRenderer':
            w, h, pivot, vb, inner = sprite_svg(f['sprite'])
            sw, sh = f.get('size', [w / 100, h / 100])
            mm = mul(m, scale(1, -1))  # the sprite's frame runs y down like the art
            x0, y0 = -pivot[0] * sw, -pivot[1] * sh
            svg = (f'<g transform="{mstr(mm)}"><svg x="{fmt(x0)}" y="{fmt(y0)}" width="{fmt(sw)}" height="{fmt(sh)}" '
                   f'viewBox="{vb}" preserveAspectRatio="none" overflow="visible">\n{inner}\n</svg></g>')
            pts = [apply(mm, (x0, y0)), apply(mm, (x0 + sw, y0)), apply(mm, (x0, y0 + sh)), apply(mm, (x0 + sw, y0 + sh))]
        else:
            body, local = shape_bits(f)
            svg = f'<g transform="{mstr(m)}">{body}</g>'
            (ax, ay), (bx, by) = local[0], local[-1]
            if f.get('shape') == 'Polygon':
                pts = [apply(m, q) for q in local]
            else:
                pts = [apply(m, (ax, ay)), apply(m, (bx, ay)), apply(m, (ax, by)), apply(m, (bx, by))]
        items.append((svg, pts))
    return items


# The pictures stand on nothing: the shop button is their frame, and a locked item shows as the
# dark shape of the item itself (its picture tinted black), which a backdrop would turn into a
# grey square.
# An ink line round the whole silhouette, so a big vehicle drawn small still reads as a sticker.
INK_EDGE = '''  <defs>
    <filter id="ink" x="-10%" y="-10%" width="120%" height="120%">
      <feMorphology in="SourceAlpha" operator="dilate" radius="{r}" result="grown"/>
      <feFlood flood-color="#2A2238"/>
      <feComposite in2="grown" operator="in" result="edge"/>
      <feMerge><feMergeNode in="edge"/><feMergeNode in="SourceGraphic"/></feMerge>
    </filter>
  </defs>'''


def card(comment, items, box, ground_y, ink_radius):
    xs = [p[0] for _, pts in items for p in pts]
    ys = [p[1] for _, pts in items for p in pts]
    minx, maxx, miny, maxy = min(xs), max(xs), min(ys), max(ys)
    bw, bh = box
    k = min(bw / (maxx - minx), bh / (maxy - miny))
    ox = 80 - k * (minx + maxx) / 2
    oy = ground_y + k * miny  # the lowest point sits on the ground line
    fit = (k, 0, 0, -k, ox, oy)
    width_px = k * (maxx - minx)
    out = [f'<!-- {comment} -->',
           '<svg xmlns="http://www.w3.org/2000/svg" width="160" height="160" viewBox="0 0 160 160">',
           INK_EDGE.format(r=ink_radius),
           f'  <ellipse cx="80" cy="{fmt(ground_y + 1)}" rx="{fmt(min(66, width_px / 2 + 6))}" ry="6" fill="#2A2238" fill-opacity="0.15"/>',
           f'  <g filter="url(#ink)" stroke-linecap="butt">', f'  <g transform="{mstr(fit)}">']
    out += [s for s, _ in items]
    out += ['  </g>', '  </g>', '</svg>', '']
    return '\n'.join(out)


def vehicle_card(key, template_name, shown_name):
    tree = load_json(os.path.join(ROOT, 'assets/Vehicle', template_name + '.json'))
    draws = []
    walk(tree, translate(0, 0), '', {}, draws, skip=set())
    items = draws_to_svg(draws)
    sprites = sorted({d[2]['fields']['sprite'] for d in draws})
    comment = (f'Shop picture for the {shown_name}, put together from its parts as the game builds it '
               f'({", ".join(sprites)}). Written by tools/compose_shop_cards.py.')
    return card(comment, items, (132, 108), 136, 1.6)


def stick_card(key, shown_name):
    doll = load_json(os.path.join(ROOT, 'assets/StickMan', key + '.json'))
    tree = load_json(os.path.join(ROOT, 'assets', doll['template'] + '.json'))
    apply_overrides(tree, doll.get('overrides', {}))
    anim = next(c for c in tree['components'] if c['type'] == 'Animator')
    pose = next(s for s in anim['fields']['states'] if s['name'] == '1_Stand_NoVehicleNeck')['rotations']
    draws = []
    # The launch arrow shows only before a launch; a standing portrait leaves it out.
    walk(tree, translate(0, 0), '', pose, draws, skip={'ArrowEnd', 'ArrowStart'})
    items = draws_to_svg(draws)
    hats = sorted({d[2]['fields']['sprite'] for d in draws if d[2]['type'] == 'SpriteRenderer'})
    extra = f' with {", ".join(hats)}' if hats else ''
    comment = f'Shop picture for the {shown_name}: the stickman standing in its colours{extra}, as the game draws it. Written by tools/compose_shop_cards.py.'
    return card(comment, items, (124, 120), 139, 1.8)


def main():
    vehicles = load_json(os.path.join(ROOT, 'assets/Data/VehicleShop.json'))
    templates = {}
    for f in os.listdir(os.path.join(ROOT, 'assets/Vehicle')):
        t = load_json(os.path.join(ROOT, 'assets/Vehicle', f))
        vid = next(c['fields']['ID'] for c in t['components'] if c['type'] == 'Vehicle')
        templates[vid] = f[:-5]
    for v in vehicles:
        key = v['NameVehicle'].replace(' ', '')
        if v['ID'] == 0:
            continue  # on foot: drawn by hand
        svg = vehicle_card(key, templates[v['ID']], v['NameVehicle'])
        open(os.path.join(ART, f'card_vehicle_{key}.svg'), 'w').write(svg)
        print('card_vehicle_' + key)
    for s in load_json(os.path.join(ROOT, 'assets/Data/StickShop.json')):
        key = s['NameDoll'].replace(' ', '')
        svg = stick_card(key, s['NameDoll'])
        open(os.path.join(ART, f'card_stick_{key}.svg'), 'w').write(svg)
        print('card_stick_' + key)


main()
