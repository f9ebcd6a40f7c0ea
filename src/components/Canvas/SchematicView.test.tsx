import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { hydrateCatalogueStores } from '../../project/bundle';
import { ProjectProvider } from '../../project/store';
import { ConfirmProvider } from '../confirm/ConfirmProvider';
import { ThemeProvider } from '../theme/ThemeProvider';
import { SchematicView } from './SchematicView';
import { SMALL_PROJECT, smallSchematicBundle } from './testing/schematicProjects';

afterEach(cleanup);

describe('the System Schematic view', () => {
  it('shows the sidebar, the canvas with its rails and the properties panel; every zone chosen draws the project', () => {
    const bundle = smallSchematicBundle();
    hydrateCatalogueStores(bundle);
    render(
      <ThemeProvider>
        <ConfirmProvider>
          <ProjectProvider initialProject={bundle}>
            <SchematicView projectId="p-view" />
          </ProjectProvider>
        </ConfirmProvider>
      </ThemeProvider>,
    );
    fireEvent.click(screen.getByRole('button', { name: 'Seleziona tutte le zone' }));
    expect(document.querySelectorAll('[data-role="device-body"]')).toHaveLength(SMALL_PROJECT.deviceCount);
    expect(document.querySelector('[data-role="command-rail"]')).not.toBeNull();
    expect(document.querySelector('[data-role="zones-panel"]')).not.toBeNull();
    expect(document.querySelector('[data-role="properties-panel"]')).not.toBeNull();
  });
});
