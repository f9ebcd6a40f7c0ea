import { pageBenchConfig } from '../lib/pageBenchConfig';

export default pageBenchConfig(new URL('./historyPageBench.tsx', import.meta.url));
