// Waits in component tests end when their condition holds; the limit only bounds a test that is
// really stuck. Testing Library's default of one second fails sound tests on a loaded machine
// (a project left while its last save is flushed can take longer there), so the limit is long.
import { configure } from '@testing-library/react';

configure({ asyncUtilTimeout: 15_000 });
