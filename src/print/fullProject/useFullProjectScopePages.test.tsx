import { renderHook } from '@testing-library/react';
import type { ReactNode } from 'react';
import { beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../../library/libraryEntries';
import { hydrateCatalogueStores } from '../../project/catalogue/stores';
import { ProjectProvider } from '../../project/store';
import { device, installSyntheticTypes } from '../../project/testFixtures';
import { useFullProjectScopePages } from './useFullProjectScopePages';

beforeEach(() => {
  resetLibraryEntries();
  installSyntheticTypes();
});

describe('the whole project', () => {
  it('prints every rack, every electrical panel and every switch after the schematic', () => {
    hydrateCatalogueStores({ zones: [], racks: [{ id: 'r1', name: 'Rack A', totalU: 12 }], dinPanels: [{ id: 'q1', name: 'QE 1', rows: 2, modulesPerRow: 12 }] });
    const project = { devices: [device('sw1', 'test-box-2u', { label: 'Switch regia' }), device('cam', 'test-box-1u')], connections: [], titleBlock: { projectName: 'Teatro' } };
    const wrapper = ({ children }: { children: ReactNode }) => <ProjectProvider initialProject={project as never}>{children}</ProjectProvider>;
    const { result } = renderHook(() => useFullProjectScopePages({ kind: 'fullProject', choices: null } as never), { wrapper });
    const ids = result.current.descriptors.map((d) => d.id);
    const at = (prefix: string) => ids.findIndex((id) => id.startsWith(prefix));
    expect(at('rack-r1')).toBeGreaterThanOrEqual(0);
    expect(at('frontPanel-switch-sw1')).toBeGreaterThan(at('rack-r1'));
    expect(ids.filter((id) => id.startsWith('frontPanel-switch-'))).toEqual(['frontPanel-switch-sw1']);
  });
});
