// Clearly synthetic custom types for palette tests and the palette benchmark: plain boxes named
// "Synthetic device N", spread over the categories and a dozen synthetic makers.
import type { DeviceType } from '../../../library/types';

const CATEGORIES = ['networking', 'av', 'home-automation', 'security', 'communications', 'custom'];
const PORT_TYPES = ['lan', 'audio', 'video', 'power', 'relay'];

export function syntheticTypes(count: number): DeviceType[] {
  return Array.from({ length: count }, (_, i) => {
    const n = String(i + 1).padStart(4, '0');
    const portCount = i % 6;
    return {
      id: `synthetic-${n}`,
      name: `Synthetic device ${n}`,
      category: CATEGORIES[i % CATEGORIES.length],
      manufacturer: `Synthetic Maker ${String(i % 12).padStart(2, '0')}`,
      model: `SYN-${n}`,
      partNumber: `SYN-PN-${n}`,
      width: 140,
      height: 70,
      color: '#475569',
      ru: 0,
      ports: Array.from({ length: portCount }, (_, p) => ({ id: `p${p + 1}`, label: String(p + 1), type: PORT_TYPES[p % PORT_TYPES.length], side: 'left', offset: 0.5 })),
    };
  });
}
