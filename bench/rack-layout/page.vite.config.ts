// The benchmark page, built like the application's page (its PDF export needs the Inter fonts).
import { shippedLikePage } from '../../tests/e2e/pdf-export/shippedLikePage.mjs';

export default shippedLikePage(import.meta.dirname);
