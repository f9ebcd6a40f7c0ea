import { describe, expect, it } from 'vitest';
import { layoutCables } from './layoutJob';
import { referenceLayout } from './reference/referenceLayout';
import { sceneResolver, syntheticScene } from './reference/syntheticScenes';
import type { CableRender } from './types';

const comparable = (renders: CableRender[]) =>
  renders.map((r) => ({ ...r, connection: r.connection.id }));

describe('the shipped engine lays out exactly as the plain reference', () => {
  it('over seeded random schematics with zones, rotations, manual routes and branches', () => {
    const count = Number(process.env.QUORL_ROUTER_DIFF_SCENES ?? 1000);
    let cables = 0;
    for (let seed = 1; seed <= count; seed++) {
      const devices = 2 + (seed % 9);
      const scene = syntheticScene(seed, devices, 1 + (seed % 7), { compact: seed % 2 === 0 });
      const resolve = sceneResolver(scene);
      const shipped = layoutCables(scene.devices, scene.cables, resolve);
      const reference = referenceLayout(scene.devices, scene.cables, resolve);
      cables += reference.length;
      if (JSON.stringify(comparable(shipped)) !== JSON.stringify(comparable(reference))) {
        expect({ seed, shipped: comparable(shipped) }).toEqual({ seed, shipped: comparable(reference) });
      }
    }
    expect(cables).toBeGreaterThan(count);
  }, 60_000);

  it('over a few denser schematics', () => {
    for (let seed = 1; seed <= 3; seed++) {
      const scene = syntheticScene(1000 + seed, 40, 80);
      const resolve = sceneResolver(scene);
      expect(comparable(layoutCables(scene.devices, scene.cables, resolve))).toEqual(
        comparable(referenceLayout(scene.devices, scene.cables, resolve)),
      );
    }
  }, 60_000);
});
