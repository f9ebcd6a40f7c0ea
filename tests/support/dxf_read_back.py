"""Reads a DXF file back with ezdxf the way a CAD program would and prints what it found as JSON:
the version, layers with colours, line types, entities by type, layer and line type, the texts
decoded, and the recover audit."""
import json
import sys
from collections import Counter

import ezdxf
from ezdxf import recover
from ezdxf.lldxf.encoding import decode_dxf_unicode


def read(path):
    doc, auditor = recover.readfile(path)
    msp = doc.modelspace()
    entities = Counter()
    by_layer = Counter()
    by_line_type = Counter()
    texts = []
    polylines = []
    for entity in msp:
        kind = entity.dxftype()
        entities[kind] += 1
        by_layer[f"{kind}@{entity.dxf.layer}"] += 1
        if kind == "POLYLINE":
            line_type = entity.dxf.get("linetype", "BYLAYER")
            by_line_type[line_type] += 1
            polylines.append({
                "layer": entity.dxf.layer,
                "lineType": line_type,
                "closed": entity.is_closed,
                "points": [[round(v.dxf.location.x, 2), round(v.dxf.location.y, 2), round(v.dxf.bulge, 6)] for v in entity.vertices],
            })
        if kind == "TEXT":
            texts.append({
                "layer": entity.dxf.layer,
                "text": decode_dxf_unicode(entity.dxf.text),
                "x": round(entity.dxf.insert.x, 2),
                "y": round(entity.dxf.insert.y, 2),
                "height": round(entity.dxf.height, 2),
                "rotation": round(entity.dxf.get("rotation", 0), 1),
                "hAlign": entity.dxf.get("halign", 0),
            })
    return {
        "version": doc.dxfversion,
        "layers": {layer.dxf.name: layer.dxf.color for layer in doc.layers},
        "lineTypes": sorted(lt.dxf.name for lt in doc.linetypes),
        "entities": dict(entities),
        "byLayer": dict(by_layer),
        "polylineLineTypes": dict(by_line_type),
        "polylines": polylines,
        "texts": texts,
        "errors": len(auditor.errors),
        "fixes": len(auditor.fixes),
        "messages": [str(e.message) for e in auditor.errors] + [str(f.message) for f in auditor.fixes],
    }


if __name__ == "__main__":
    print(json.dumps([read(path) for path in sys.argv[1:]], ensure_ascii=False))
