// The application root as the running program composes it: projects opened from the local
// project store of the signed-in account, each in its own project store with its bindings.
import { lazy } from 'react';
import { App, OpenProjectScopeContext, ProjectSessionContext } from './App';
import { localProjectSession } from './localProjectSession';

// The project store and the workspace load with the first project opened, not with the first screen.
const LocalOpenProjectScope = lazy(() => import('./OpenProjectScope'));

export function ApplicationRoot() {
  return (
    <ProjectSessionContext.Provider value={localProjectSession}>
      <OpenProjectScopeContext.Provider value={LocalOpenProjectScope}>
        <App />
      </OpenProjectScopeContext.Provider>
    </ProjectSessionContext.Provider>
  );
}
