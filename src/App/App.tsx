// The application root behind the sign-in gate: the projects dashboard, or one open project in
// the workspace.
import { useState } from 'react';
import type { DashboardSection } from '../components/CommandPalette/dashboardSections';
import { availableSection } from '../components/CommandPalette/dashboardSections';

export function App() {
  const [dashboardSection] = useState<DashboardSection>('projects');
  return (
    <div data-testid="app-root" className="app-root">
      <main className="dashboard-root" data-view="dashboard" data-section={availableSection(dashboardSection)} />
    </div>
  );
}
