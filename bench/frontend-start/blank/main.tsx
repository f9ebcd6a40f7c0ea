// The reference page: React rendering one element, built by the same tool chain as the program.
import { createRoot } from 'react-dom/client';

createRoot(document.getElementById('root')!).render(<div data-testid="app-root">blank</div>);
