import { pageBenchConfig } from '../lib/pageBenchConfig';

export default pageBenchConfig(new URL('./cadEditBench.tsx', import.meta.url));
